// Where the compositor's outputs lie, in the display interface's terms.
#pragma once

#include <vector>

#include "display/Display.h"
#include "display/wayland/WaylandConnection.h"

namespace display::wayland {

// From the compositor's origin to the right and bottom edges of the furthest outputs.
Size screenSizeOf(const std::vector<Output>& outputs);
// The first output the compositor announced; none without outputs.
Rect primaryOutputOf(const std::vector<Output>& outputs);

}  // namespace display::wayland
