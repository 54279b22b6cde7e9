// Which keys are held, so that an auto-repeated press (which the server sends
// without a release before it) is told from a new one.
#pragma once

#include <bitset>

namespace display::x11 {

class KeysDown {
public:
    // Returns whether the key was already down, i.e. whether this press is a repeat.
    bool press(unsigned keycode);
    void release(unsigned keycode);
    // For when the focus comes back: releases made while another window had
    // it never reached us, so only the keys still held stay down.
    void keepOnly(const std::bitset<256>& held) { down_ &= held; }

private:
    std::bitset<256> down_;
};

}  // namespace display::x11
