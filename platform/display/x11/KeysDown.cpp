/*
 * Keeps one bit per X keycode; a keycode of 256 or more is never tracked, so its presses never
 * count as repeats.
 */
#include "display/x11/KeysDown.h"

namespace display::x11 {

bool KeysDown::press(unsigned keycode) {
    if (keycode >= down_.size()) return false;
    const bool repeat = down_.test(keycode);
    down_.set(keycode);
    return repeat;
}

void KeysDown::release(unsigned keycode) {
    if (keycode < down_.size()) down_.reset(keycode);
}

}  // namespace display::x11
