// Tells whether a button press completes a double click, by the original
// system's rule: the same button on the same window again within 500 ms and
// at most 2 pixels from the first press on either axis. Every backend's
// presses pass through it, so none decides double clicks of its own.
#pragma once

#include <optional>

#include "display/Display.h"

class DoubleClickDetector {
public:
    // The longest time from the first press to the second, and how far apart
    // they may lie on either axis.
    static constexpr unsigned long doubleClickMillis = 500;
    static constexpr int slackPixels = 2;

    // timeMillis is a 32-bit millisecond clock, which wraps.
    bool press(display::WindowId window, int button, unsigned long timeMillis, display::Point position);

private:
    struct Press {
        display::WindowId window;
        int button;
        unsigned long time;
        display::Point position;
    };
    std::optional<Press> first_;
};
