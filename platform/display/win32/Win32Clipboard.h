// The clipboard as CF_UNICODETEXT. Setting it needs an owner window: a
// message-only window of our own, so that no visible window has to exist.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace display::win32 {

class Win32Clipboard {
public:
    Win32Clipboard();
    ~Win32Clipboard();
    Win32Clipboard(const Win32Clipboard&) = delete;
    Win32Clipboard& operator=(const Win32Clipboard&) = delete;

    // The text on the clipboard, "" when there is none; none when it is too long to take.
    std::optional<std::string> text();
    void setText(std::string_view utf8);

private:
    bool open();

    HWND owner_;
};

}  // namespace display::win32
