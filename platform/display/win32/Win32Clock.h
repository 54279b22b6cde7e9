// The clocks on Windows: the performance counter for the timers, the system
// time for the random seed.
#pragma once

#include <cstdint>

namespace display::win32 {

std::uint64_t monotonicMicros();
std::int64_t wallClockMillis();

}  // namespace display::win32
