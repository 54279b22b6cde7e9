// Counts the bells rung on the screen's keyboard, through a connection of its
// own that the keyboard extension tells of every bell.
#pragma once

#include <X11/Xlib.h>

class BellWatch {
public:
    BellWatch();
    ~BellWatch();
    BellWatch(const BellWatch&) = delete;
    BellWatch& operator=(const BellWatch&) = delete;

    // The bells rung since the watch began.
    int rung();

private:
    ::Display* display_;
    int xkbEvent_ = 0;  // the keyboard extension's first event number
    int rung_ = 0;
};
