/*
 * Forwards every line to the inner display. Coloured lines after the first are checked against the
 * stop flag: the first coloured line records the starting reading, and the first coloured line
 * after stop is set records the last and calls finish once. Each reading takes wall time, own and
 * server CPU, the line colour and the frame count.
 */
#include "FrameProbe.h"

#include "ProcessCpu.h"
#include "saver/Scrn.h"

FrameProbe::FrameProbe(std::unique_ptr<display::Display> inner, pid_t server, const std::atomic<bool>& stop,
                       Finish finish, Counter frames)
    : ForwardingDisplay(std::move(inner)),
      server_(server),
      stop_(stop),
      finish_(std::move(finish)),
      frames_(std::move(frames)) {}

void FrameProbe::drawLine(WindowId window, Point from, Point to, Color color) {
    ForwardingDisplay::drawLine(window, from, to, color);
    // The figure is erased in black and drawn in colour: only the drawing counts.
    if (color == 0 || finished_) return;
    if (!firstFrame_) {
        firstFrame_ = read();
    } else if (stop_.load(std::memory_order_relaxed)) {
        finished_ = true;
        // finished_ keeps finish from running twice and stops further readings.
        finish_(*firstFrame_, read());
    }
}

FrameProbe::Reading FrameProbe::read() const {
    // A server pid of 0 or less reads as 0 server CPU; a missing frame counter reads as 0 frames.
    return Reading{std::chrono::steady_clock::now(), OwnCpuMicros(), server_ > 0 ? ProcessCpuMicros(server_) : 0,
                   Scrn::LineColor, frames_ ? frames_() : 0};
}
