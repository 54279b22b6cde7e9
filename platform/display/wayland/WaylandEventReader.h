// The program's events on Wayland, in the order they came: those the windows
// and the seat's input report while the connection is read, and the key
// repeats made here. Before the program waits, the windows send what changed,
// so that nothing drawn waits for the next event to be shown.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "display/Display.h"
#include "display/wayland/WaylandConnection.h"
#include "display/wayland/WaylandSeat.h"
#include "display/wayland/WaylandWindows.h"

namespace display::wayland {

class WaylandEventReader {
public:
    WaylandEventReader(WaylandConnection& connection, WaylandWindows& windows, WaylandSeat& input)
        : connection_(connection), windows_(windows), input_(input) {}

    // An event reported while the connection was read.
    void push(const Event& event) { events_.push_back(event); }
    // The next event, reading what has come without waiting; false for none.
    bool next(Event& event);
    // Waits for an event until the deadline (monotonic microseconds; none: no limit).
    void wait(std::optional<std::uint64_t> deadlineMicros);

private:
    void read(std::optional<std::int64_t> deadlineNanos);

    WaylandConnection& connection_;
    WaylandWindows& windows_;
    WaylandSeat& input_;
    std::deque<Event> events_;
};

}  // namespace display::wayland
