// UTF-8, the program's text, to and from UTF-16, the Win32 API's.
#pragma once

#include <string>
#include <string_view>

namespace display::win32 {

// Malformed UTF-8 comes out as U+FFFD, as the system converts it.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

}  // namespace display::win32
