// When the held key repeats: first after the compositor's delay, then at its
// rate. Made here, as the compositor only tells the rate and the delay.
#pragma once

#include <cstdint>
#include <optional>

#include "display/wayland/WaylandTunables.h"

namespace display::wayland {

class KeyRepeat {
public:
    // Per second (0: keys do not repeat) and milliseconds before the first repeat.
    void setTiming(int rate, int delayMillis) {
        rate_ = rate;
        delayMillis_ = delayMillis;
    }
    // `key` went down at `now` (monotonic microseconds); it repeats if keys do.
    void press(std::uint32_t key, std::uint64_t now);
    // `key` went up: the repeat ends if it was that key's.
    void release(std::uint32_t key);
    void stop() { active_ = false; }

    std::uint32_t key() const { return key_; }
    // When the key next repeats, if it does.
    std::optional<std::uint64_t> next() const { return active_ ? std::optional(next_) : std::nullopt; }
    // How many repeats are due by `now`, which are then past. A program held
    // up for a while repeats the key once, not for every interval it missed.
    int due(std::uint64_t now);

private:
    int rate_ = tunables::defaultRepeatRate;
    int delayMillis_ = tunables::defaultRepeatDelayMillis;
    bool active_ = false;
    std::uint32_t key_ = 0;
    std::uint64_t next_ = 0;
};

}  // namespace display::wayland
