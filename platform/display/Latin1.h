// The clipboard's STRING form is ISO Latin-1, the program's text UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace display {

std::string latin1ToUtf8(std::string_view latin1);
// None when the text holds a character beyond Latin-1 or is not well-formed UTF-8.
std::optional<std::string> utf8ToLatin1(std::string_view utf8);

}  // namespace display
