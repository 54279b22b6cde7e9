// Key events in the program's terms: virtual key, typed character, modifiers and repeat.
#pragma once

#include <X11/Xlib.h>

#include "display/x11/KeysDown.h"
#include "display/x11/X11Connection.h"

namespace display::x11 {

class X11Keyboard {
public:
    explicit X11Keyboard(X11Connection& connection);
    ~X11Keyboard();
    X11Keyboard(const X11Keyboard&) = delete;
    X11Keyboard& operator=(const X11Keyboard&) = delete;

    // A KeyDown or KeyUp for a KeyPress or KeyRelease.
    Event translate(XKeyEvent& event);
    KeysDown& keysDown() { return keysDown_; }

private:
    unsigned virtualKey(const XKeyEvent& event);
    char32_t typed(XKeyEvent& event, Modifiers modifiers);

    X11Connection& connection_;
    XIM inputMethod_ = nullptr;
    XIC inputContext_ = nullptr;
    KeysDown keysDown_;
};

}  // namespace display::x11
