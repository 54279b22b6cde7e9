// The clipboard's STRING form is ISO Latin-1, the program's text UTF-8; text
// of no stated encoding may be either.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace display {

std::string latin1ToUtf8(std::string_view latin1);
// None when the text holds a character beyond Latin-1 or is not well-formed UTF-8.
std::optional<std::string> utf8ToLatin1(std::string_view utf8);
// The text as it is when it is well-formed UTF-8, else read as Latin-1. Text
// meant as Latin-1 is hardly ever well-formed UTF-8 as well: that takes pairs
// such as "\xC3\xA9" (capital A tilde, copyright sign), which words do not hold.
std::string utf8OrLatin1ToUtf8(std::string_view text);

}  // namespace display
