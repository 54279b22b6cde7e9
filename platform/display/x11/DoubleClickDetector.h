// Tells whether a button press completes a double click, by the original
// system's rule: the same button on the same window again within 500 ms and
// at most 2 pixels from the first press on either axis.
#pragma once

#include <optional>

#include "display/Display.h"

namespace display::x11 {

class DoubleClickDetector {
public:
    // timeMillis is the server's 32-bit timestamp, which wraps.
    bool press(WindowId window, int button, unsigned long timeMillis, Point position);

private:
    struct Press {
        WindowId window;
        int button;
        unsigned long time;
        Point position;
    };
    std::optional<Press> first_;
};

}  // namespace display::x11
