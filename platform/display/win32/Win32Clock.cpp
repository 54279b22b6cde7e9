#include "display/win32/Win32Clock.h"

#include <windows.h>

namespace display::win32 {

// Whole seconds and the remainder apart, so that a counter running for weeks
// at a high frequency does not overflow on the way to microseconds.
std::uint64_t monotonicMicros() {
    static const std::uint64_t frequency = [] {
        LARGE_INTEGER value;
        QueryPerformanceFrequency(&value);
        return static_cast<std::uint64_t>(value.QuadPart);
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    const auto ticks = static_cast<std::uint64_t>(now.QuadPart);
    return ticks / frequency * 1'000'000 + ticks % frequency * 1'000'000 / frequency;
}

// FILETIME counts 100 ns steps from 1601; the Unix epoch is this many of them later.
std::int64_t wallClockMillis() {
    constexpr std::int64_t unixEpoch = 116'444'736'000'000'000;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const std::int64_t steps = (std::int64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime;
    return (steps - unixEpoch) / 10'000;
}

}  // namespace display::win32
