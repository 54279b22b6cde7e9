#include "display/x11/DoubleClickDetector.h"

#include <cstdlib>

#include "display/x11/X11Tunables.h"

namespace display::x11 {

// A completed double click starts afresh, so a third press is a single click again.
bool DoubleClickDetector::press(WindowId window, int button, unsigned long timeMillis, Point position) {
    const bool isDouble = first_ && first_->window == window && first_->button == button &&
                          ((timeMillis - first_->time) & 0xFFFFFFFFUL) <= tunables::doubleClickMillis &&
                          std::abs(position.x - first_->position.x) <= tunables::doubleClickSlackPixels &&
                          std::abs(position.y - first_->position.y) <= tunables::doubleClickSlackPixels;
    if (isDouble) {
        first_.reset();
    } else {
        first_ = Press{window, button, timeMillis, position};
    }
    return isDouble;
}

}  // namespace display::x11
