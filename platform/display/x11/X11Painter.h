// Lines, rectangles and images drawn straight onto windows with one GC.
#pragma once

#include <X11/Xlib.h>

#include <optional>

#include "display/x11/X11Connection.h"

namespace display::x11 {

class X11Painter {
public:
    explicit X11Painter(X11Connection& connection);
    ~X11Painter();
    X11Painter(const X11Painter&) = delete;
    X11Painter& operator=(const X11Painter&) = delete;

    void line(Window window, Point from, Point to, Color color);
    void fill(Window window, Rect area, Color color);
    // The source is clipped to the image's bounds and the destination shifted to match; pixels
    // equal to transparent are left undrawn.
    void image(Window window, Point to, const Image& image, Rect source, std::optional<Color> transparent);

private:
    void useColor(Color color);

    X11Connection& connection_;
    GC gc_;
    // The pixel last set as gc_'s foreground; empty until the first draw, so useColor sets it once
    // and then skips unchanged pixels.
    std::optional<unsigned long> foreground_;
};

}  // namespace display::x11
