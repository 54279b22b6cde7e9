// Which part of the screen is the primary monitor.
#pragma once

#include "display/x11/X11Connection.h"

namespace display::x11 {

// The primary monitor as RandR 1.5 lists the monitors (the first one when
// none is marked primary), else the first Xinerama screen, else the whole screen.
Rect primaryMonitor(X11Connection& connection);

}  // namespace display::x11
