#include "forms/Random.h"

#include "display/Display.h"

namespace {
std::uint64_t& state() {
    static std::uint64_t s = 0;
    return s;
}

// splitmix64: small, fast, and good enough for a screen saver's starting figure.
std::uint64_t next() {
    std::uint64_t z = (state() += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Randomize() {
    constexpr std::int64_t msPerDay = 24 * 60 * 60 * 1000;
    state() = static_cast<std::uint64_t>(display::screen().wallClockMillis() % msPerDay);
}

// Rejection keeps every value equally likely.
std::int32_t Random(std::int32_t range) {
    if (range <= 0) return 0;
    const std::uint64_t n = static_cast<std::uint64_t>(range);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    std::uint64_t r;
    do r = next();
    while (r >= limit);
    return static_cast<std::int32_t>(r % n);
}
