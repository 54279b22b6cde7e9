// The pointer: where it is, whether it shows over the program's windows, and
// holding all input for one window.
#pragma once

#include <X11/Xlib.h>

#include "display/x11/X11Connection.h"
#include "display/x11/X11Windows.h"

namespace display::x11 {

class X11Pointer {
public:
    X11Pointer(X11Connection& connection, X11Windows& windows);
    ~X11Pointer();
    X11Pointer(const X11Pointer&) = delete;
    X11Pointer& operator=(const X11Pointer&) = delete;

    Point position();
    void setHidden(bool hidden);
    void grab(Window window);
    void release();
    Window grabbed() const { return grabbed_; }
    // A grab ends with the destruction of its window.
    void forget(Window window);

private:
    Cursor cursor() const { return hidden_ ? blank_ : None; }

    X11Connection& connection_;
    X11Windows& windows_;
    Cursor blank_;
    bool hidden_ = false;
    Window grabbed_ = None;
};

}  // namespace display::x11
