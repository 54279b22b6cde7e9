// Stands between the program and its display and reads the clocks at the
// saver's coloured lines, in the program's own thread, so that the colour
// counter and the clocks are read at the same point of a tick. The first
// coloured line is the first frame; the first one after a stop was asked for
// ends the measurement.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "support/ForwardingDisplay.h"

class FrameProbe : public ForwardingDisplay {
public:
    struct Reading {
        std::chrono::steady_clock::time_point time;
        std::uint64_t cpuMicros = 0;  // of this process
        std::uint64_t serverCpuMicros = 0;
        std::int32_t lineColor = 0;  // Scrn::LineColor
        std::uint64_t frames = 0;    // sent to the server so far
    };
    using Finish = std::function<void(const Reading& firstFrame, const Reading& last)>;

    using Counter = std::function<std::uint64_t()>;

    // `stop` may be set from another thread; `finish` runs once, at the tick
    // that sees it. `frames`, if given, counts the frames committed so far.
    FrameProbe(std::unique_ptr<display::Display> inner, pid_t server, const std::atomic<bool>& stop, Finish finish,
               Counter frames = {});

    void drawLine(WindowId window, Point from, Point to, Color color) override;

private:
    Reading read() const;

    pid_t server_;
    const std::atomic<bool>& stop_;
    Finish finish_;
    Counter frames_;
    std::optional<Reading> firstFrame_;
    bool finished_ = false;
};
