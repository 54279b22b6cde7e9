/*
 * Reads the POSIX clocks and turns their nanosecond counts into the units the backends and ppoll
 * use.
 */
#include "display/Clock.h"

namespace display {

namespace {
std::int64_t nanosOf(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    // The seconds are widened to 64 bits before the multiply, so that a narrower time_t cannot
    // overflow when multiplied by a billion.
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}
}  // namespace

std::int64_t monotonicNanos() { return nanosOf(CLOCK_MONOTONIC); }

std::uint64_t monotonicMicros() { return static_cast<std::uint64_t>(monotonicNanos() / 1000); }

std::int64_t wallClockMillis() { return nanosOf(CLOCK_REALTIME) / 1'000'000; }

timespec durationOf(std::int64_t nanos) {
    // For example, 1'500'000'000 nanoseconds become 1 second and 500'000'000 nanoseconds.
    return timespec{static_cast<time_t>(nanos / 1'000'000'000), static_cast<long>(nanos % 1'000'000'000)};
}

}  // namespace display
