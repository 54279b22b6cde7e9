// Whether the program runs as a host saver's guest.
#pragma once

// True when a host saver (xscreensaver, mate-screensaver, xfce4-screensaver)
// named in $XSCREENSAVER_WINDOW the window to draw in.
bool InsideHostSaver();
