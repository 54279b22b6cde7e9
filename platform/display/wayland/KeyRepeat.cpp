/*
 * Works out when one held key repeats, in monotonic microseconds. Pressing a key sets the first
 * repeat one delay ahead, and a release or a zero rate ends the repeating.
 */
#include "display/wayland/KeyRepeat.h"

#include <algorithm>

namespace display::wayland {

void KeyRepeat::press(std::uint32_t key, std::uint64_t now) {
    active_ = rate_ > 0;
    key_ = key;
    next_ = now + static_cast<std::uint64_t>(delayMillis_) * 1000;
}

void KeyRepeat::release(std::uint32_t key) {
    if (key == key_) active_ = false;
}

int KeyRepeat::due(std::uint64_t now) {
    if (rate_ <= 0) active_ = false;  // the compositor may turn repeating off meanwhile
    if (!active_) return 0;
    const std::uint64_t interval = std::max<std::uint64_t>(1, 1'000'000 / static_cast<std::uint64_t>(rate_));
    // A caller more than one interval late starts counting again from now. For example, at rate 25
    // the interval is 40000, so a call 200000 late yields one repeat, not five.
    if (next_ + interval < now) next_ = now;
    int count = 0;
    for (; next_ <= now; next_ += interval) ++count;
    return count;
}

}  // namespace display::wayland
