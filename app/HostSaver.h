// Whether the program runs as a host saver's guest: the one place that reads
// $XSCREENSAVER_WINDOW.
#pragma once

#include <string>

// The window a host saver (xscreensaver, mate-screensaver, xfce4-screensaver)
// named in $XSCREENSAVER_WINDOW for the program to draw in; empty for none.
std::string HostSaverWindow();
bool InsideHostSaver();
