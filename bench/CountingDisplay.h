// The in-memory display with the costs of drawing and waiting taken out: a
// line is only counted, and the monotonic clock stands still until the
// benchmark moves it, so a timer is due exactly when the benchmark wants it.
#pragma once

#include <cstdint>

#include "display/headless/HeadlessDisplay.h"

class CountingDisplay : public display::HeadlessDisplay {
public:
    explicit CountingDisplay(display::Size screen) : HeadlessDisplay(screen) {}

    void drawLine(display::WindowId, display::Point, display::Point, display::Color) override { ++lines_; }
    std::uint64_t monotonicMicros() override { return clock_; }

    void advance(std::uint64_t micros) { clock_ += micros; }
    std::uint64_t lines() const { return lines_; }

private:
    std::uint64_t lines_ = 0;
    std::uint64_t clock_ = 0;
};
