// Whether the program runs as a host's guest: the one place that reads
// $XSCREENSAVER_WINDOW, and where Windows' preview window is told.
#pragma once

#include <cstdint>
#include <string>

// The window a host saver (xscreensaver, mate-screensaver, xfce4-screensaver)
// named in $XSCREENSAVER_WINDOW for the program to draw in; empty for none.
std::string HostSaverWindow();
// True when a host saver named its window, or when Windows' /p or /l named
// the preview window to draw in.
bool InsideHostSaver();
// The window that /p or /l named on Windows (an HWND); 0 otherwise.
std::uintptr_t PreviewWindow();
// The window that /c:HWND named on Windows to own the settings dialog; 0 otherwise.
std::uintptr_t SettingsOwner();
