// The clipboard's text passes from one client to the other through a pipe.
// Neither end lets the other hold the program up for long: a writer that stays
// silent, a reader that reads slowly or has gone away.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace display::wayland {

// Waits until the pipe can be read or the deadline (monotonic nanoseconds)
// has come; false when the program is asked to end meanwhile.
using PipeWait = std::function<bool(std::int64_t deadlineNanos)>;

// Everything up to the writer's end of a non-blocking pipe; none when it
// holds more than `limit` bytes or does not end by the deadline.
std::optional<std::string> readPipe(int fd, std::size_t limit, std::int64_t deadlineNanos, const PipeWait& wait);

// Writes as much of the bytes as the reader takes by the deadline; a reader
// that has closed its end ends the write, and the program lives on.
void writePipe(int fd, std::string_view bytes, std::int64_t deadlineNanos);

}  // namespace display::wayland
