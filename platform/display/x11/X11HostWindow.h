// The window of a host saver that runs this program inside it: the host names
// it in $XSCREENSAVER_WINDOW, decides its size, and owns the input.
#pragma once

#include <X11/Xlib.h>

#include "display/x11/X11Connection.h"

namespace display::x11 {

class X11HostWindow {
public:
    // Reads $XSCREENSAVER_WINDOW. A name that is no window is reported on
    // stderr and counts as no host.
    explicit X11HostWindow(X11Connection& connection);

    // None when the program is not hosted.
    Window get() const { return window_; }
    Size size() const;

private:
    X11Connection& connection_;
    Window window_;
};

}  // namespace display::x11
