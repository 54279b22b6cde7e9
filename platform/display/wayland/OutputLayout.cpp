/*
 * Reduces the announced outputs to the screen's extent and the first output's rectangle, in the
 * compositor's coordinates.
 */
#include "display/wayland/OutputLayout.h"

#include <algorithm>

namespace display::wayland {

Size screenSizeOf(const std::vector<Output>& outputs) {
    int right = 0, bottom = 0;
    for (const Output& o : outputs) {
        // Starting from 0, the extent ignores outputs left of or above the origin, and an empty
        // list gives 0 by 0.
        right = std::max(right, o.position.x + o.size().width);
        bottom = std::max(bottom, o.position.y + o.size().height);
    }
    return Size{right, bottom};
}

Rect primaryOutputOf(const std::vector<Output>& outputs) {
    if (outputs.empty()) return Rect{};
    const Output& first = outputs.front();
    return Rect{first.position.x, first.position.y, first.size().width, first.size().height};
}

}  // namespace display::wayland
