// The events the window procedure produced, in order, and the wait for more:
// the thread's message queue and the wake-up event watched together.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "display/Display.h"

namespace display::win32 {

class Win32EventQueue {
public:
    void push(const Event& event) { events_.push_back(event); }
    // Takes the next event, dispatching the messages waiting first when none is queued.
    bool next(Event& event);
    // Returns at once when an event is queued; otherwise sleeps until a message
    // makes one, the wake-up event is set, or the monotonic clock reaches the deadline.
    void wait(std::optional<std::uint64_t> deadlineMicros);

private:
    // Dispatches every waiting message to its window procedure.
    void dispatchWaiting();

    std::deque<Event> events_;
};

}  // namespace display::win32
