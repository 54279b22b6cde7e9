// The clocks of the real backends.
#pragma once

#include <cstdint>
#include <ctime>

namespace display {

// Nanoseconds on CLOCK_MONOTONIC: the scale the wait computes its timeout on, so
// that a deadline between two milliseconds is neither rounded away nor spun on.
std::int64_t monotonicNanos();
std::uint64_t monotonicMicros();
// Milliseconds since the epoch on CLOCK_REALTIME.
std::int64_t wallClockMillis();
// A span of nanoseconds as ppoll takes it.
timespec durationOf(std::int64_t nanos);

}  // namespace display
