// The frame a window manager puts around a managed window: read once the
// window is framed, and asked for before it is first mapped, so that the
// program can place the whole framed window from the start.
#pragma once

#include <X11/Xlib.h>

#include "display/x11/X11Connection.h"

namespace display::x11 {

class X11FrameExtents {
public:
    explicit X11FrameExtents(X11Connection& connection);

    // Blocks for a moment while the manager works out the frame of a window
    // it has not framed yet. Needs PropertyChangeMask on the window.
    FrameExtents of(Window window);

private:
    bool managerEstimates();
    void awaitEstimate(Window window);

    X11Connection& connection_;
};

}  // namespace display::x11
