// How often the monitor under an area of the screen shows a new picture.
#pragma once

#include <optional>

#include "display/x11/X11Connection.h"

namespace display::x11 {

// The refresh rate, in hertz, of the current mode of the RandR output that
// shows the most of `area` (screen coordinates); none where RandR does not
// tell (no RandR, no output there, or a mode without timings, as on Xvfb).
std::optional<double> refreshRate(X11Connection& connection, Rect area);

}  // namespace display::x11
