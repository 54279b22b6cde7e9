#include "display/wayland/WaylandEventReader.h"

#include "display/Clock.h"

namespace display::wayland {

bool WaylandEventReader::next(Event& event) {
    if (events_.empty()) read(0);
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

// Even with an event waiting the socket is read without waiting, so that a
// program too busy ever to wait still takes a termination signal.
void WaylandEventReader::wait(std::optional<std::uint64_t> deadlineMicros) {
    windows_.present();
    std::optional<std::int64_t> deadline;
    if (!events_.empty()) {
        deadline = 0;
    } else {
        std::optional<std::uint64_t> due = deadlineMicros;
        if (auto input = input_.nextDue(); input && (!due || *input < *due)) due = input;
        if (due) deadline = static_cast<std::int64_t>(*due) * 1000;
    }
    read(deadline);
}

void WaylandEventReader::read(std::optional<std::int64_t> deadlineNanos) {
    connection_.dispatch(deadlineNanos);
    input_.catchUp(monotonicMicros());
}

}  // namespace display::wayland
