// The text rules of a profile file, apart from any file: what a key's value
// is in a given text, and what the text becomes when a key is set.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The value of the first matching key in the first matching section (names
// compared without regard to ASCII letter case), or nullopt when there is none.
std::optional<std::string_view> ProfileValue(std::string_view text, std::string_view section, std::string_view key);

// The text with the key set: the key's own line replaced, or a line added at
// the end of its section, or the section and the key appended. Every other
// byte stays as it was.
std::string WithProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value);

// False when writing these would not read back as themselves (a line end in
// any of them, a "]" in the section, a "=" in the key...), which would break
// the file's structure.
bool ProfileEntryReadsBack(std::string_view section, std::string_view key, std::string_view value);
