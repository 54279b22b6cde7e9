#include "winapi/DoubleClickDetector.h"

#include <cstdlib>

// A completed double click starts afresh, so a third press is a single click again.
bool DoubleClickDetector::press(display::WindowId window, int button, unsigned long timeMillis,
                                display::Point position) {
    const bool isDouble = first_ && first_->window == window && first_->button == button &&
                          ((timeMillis - first_->time) & 0xFFFFFFFFUL) <= doubleClickMillis &&
                          std::abs(position.x - first_->position.x) <= slackPixels &&
                          std::abs(position.y - first_->position.y) <= slackPixels;
    if (isDouble) {
        first_.reset();
    } else {
        first_ = Press{window, button, timeMillis, position};
    }
    return isDouble;
}
