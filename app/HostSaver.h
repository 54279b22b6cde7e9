// Whether the program runs as a host saver's guest.
#pragma once

#include <cstdint>

// True when a host saver (xscreensaver, mate-screensaver, xfce4-screensaver)
// named in $XSCREENSAVER_WINDOW the window to draw in, or when Windows' /p or
// /l named the preview window to draw in.
bool InsideHostSaver();
// The window that /p or /l named on Windows (an HWND); 0 otherwise.
std::uintptr_t PreviewWindow();
// The window that /c:HWND named on Windows to own the settings dialog; 0 otherwise.
std::uintptr_t SettingsOwner();
