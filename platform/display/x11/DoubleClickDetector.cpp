#include "display/x11/DoubleClickDetector.h"

#include <cstdlib>

namespace display::x11 {

namespace {
constexpr unsigned long doubleClickMillis = 500;
constexpr int slack = 2;  // pixels either way
}  // namespace

// A completed double click starts afresh, so a third press is a single click again.
bool DoubleClickDetector::press(WindowId window, int button, unsigned long timeMillis, Point position) {
    const bool isDouble = first_ && first_->window == window && first_->button == button &&
                          ((timeMillis - first_->time) & 0xFFFFFFFFUL) <= doubleClickMillis &&
                          std::abs(position.x - first_->position.x) <= slack &&
                          std::abs(position.y - first_->position.y) <= slack;
    if (isDouble) {
        first_.reset();
    } else {
        first_ = Press{window, button, timeMillis, position};
    }
    return isDouble;
}

}  // namespace display::x11
