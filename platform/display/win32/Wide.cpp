/*
 * Converts between UTF-8 and UTF-16 with the system's code-page functions, each in two passes: a
 * call with no buffer learns the length, then a second fills a buffer of exactly that length.
 */
#include "display/win32/Wide.h"

#include <windows.h>

namespace display::win32 {

std::wstring widen(std::string_view utf8) {
    // Empty input returns at once, since the system conversion calls fail on a zero length.
    if (utf8.empty()) return {};
    const int length = static_cast<int>(utf8.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0)),
                      L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string narrow(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int length = static_cast<int>(utf16.size());
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, text.data(), bytes, nullptr, nullptr);
    return text;
}

}  // namespace display::win32
