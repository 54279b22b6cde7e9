// The pixel values of the program's colours on the screen's default visual:
// worked out from the channel masks of a TrueColor visual, of any depth, and
// allocated in the default colormap on every other kind (PseudoColor,
// StaticColor, the greys, DirectColor), where a pixel is a colormap cell.
#pragma once

#include <X11/Xlib.h>

#include <optional>

#include "display/x11/ColorCache.h"
#include "display/x11/PixelFormat.h"

namespace display::x11 {

class X11Colors {
public:
    X11Colors(::Display* display, Visual* visual, Colormap colormap);

    // A pixel for drawing now: on a colormapped screen the cell may be freed
    // once many other colours have been drawn since.
    unsigned long pixel(Color color);
    // A pixel the server keeps using by itself, such as a window's background.
    unsigned long lastingPixel(Color color);

private:
    ColorCache::Cell allocate(Color color);
    ColorCache::Cell nearestCell(const XColor& wanted);

    ::Display* display_;
    Visual* visual_;
    Colormap colormap_;
    std::optional<PixelFormat> trueColor_;
    std::optional<ColorCache> cells_;
};

}  // namespace display::x11
