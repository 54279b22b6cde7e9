// The window of a host saver that runs this program inside it: the host names
// it (in $XSCREENSAVER_WINDOW, which the executable reads), decides its size,
// owns the input, and ends the program's part by destroying it.
#pragma once

#include <X11/Xlib.h>

#include <string>

#include "display/x11/X11Connection.h"

namespace display::x11 {

class X11HostWindow {
public:
    // `named` is the window's id as the host gives it, decimal or hexadecimal;
    // empty for none. A name that is no window is reported on stderr and
    // counts as no host.
    X11HostWindow(X11Connection& connection, const std::string& named);

    // None when the program is not hosted.
    Window get() const { return window_; }
    // Its size now; a host window found gone meanwhile counts as lost.
    Size size();

    // Notes the host window's destruction when `event` tells of it.
    void noteDestroy(const XDestroyWindowEvent& event);
    // True once after the host window was found destroyed.
    bool takeLoss();

private:
    X11Connection& connection_;
    Window window_;
    bool lost_ = false;
    bool lossTaken_ = false;
};

}  // namespace display::x11
