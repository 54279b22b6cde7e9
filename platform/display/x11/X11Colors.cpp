#include "display/x11/X11Colors.h"

#include <vector>

#include "display/x11/X11Tunables.h"

namespace display::x11 {

namespace {

XColor xColorOf(Color color) {
    XColor x{};
    x.red = static_cast<unsigned short>((color & 0xFF) * 257);
    x.green = static_cast<unsigned short>((color >> 8 & 0xFF) * 257);
    x.blue = static_cast<unsigned short>((color >> 16 & 0xFF) * 257);
    x.flags = DoRed | DoGreen | DoBlue;
    return x;
}

long distance(const XColor& a, const XColor& b) {
    auto d = [](unsigned short x, unsigned short y) { return (long{x} - long{y}) >> 8; };
    const long r = d(a.red, b.red), g = d(a.green, b.green), bl = d(a.blue, b.blue);
    return r * r + g * g + bl * bl;
}

}  // namespace

X11Colors::X11Colors(::Display* display, Visual* visual, Colormap colormap)
    : display_(display), visual_(visual), colormap_(colormap) {
    if (visual->c_class == TrueColor) {
        trueColor_.emplace(visual->red_mask, visual->green_mask, visual->blue_mask);
    } else {
        cells_.emplace(
            tunables::cachedColors, [this](Color color) { return allocate(color); },
            [this](unsigned long pixel) { XFreeColors(display_, colormap_, &pixel, 1, 0); });
    }
}

unsigned long X11Colors::pixel(Color color) { return trueColor_ ? trueColor_->pixel(color) : cells_->pixel(color); }

unsigned long X11Colors::lastingPixel(Color color) {
    return trueColor_ ? trueColor_->pixel(color) : cells_->lastingPixel(color);
}

// The server gives the nearest colour the colormap can hold, in a cell of its
// own or shared with others who asked for the same.
ColorCache::Cell X11Colors::allocate(Color color) {
    XColor wanted = xColorOf(color);
    if (XAllocColor(display_, colormap_, &wanted)) return ColorCache::Cell{wanted.pixel, true};
    return nearestCell(xColorOf(color));
}

// A full colormap: the nearest colour already in it. A cell that another
// program may change is used without being allocated, so it is never freed.
ColorCache::Cell X11Colors::nearestCell(const XColor& wanted) {
    std::vector<XColor> cells(static_cast<std::size_t>(visual_->map_entries));
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i].pixel = i;
    XQueryColors(display_, colormap_, cells.data(), static_cast<int>(cells.size()));
    XColor best = cells.front();
    for (const XColor& cell : cells) {
        if (distance(cell, wanted) < distance(best, wanted)) best = cell;
    }
    const unsigned long pixel = best.pixel;
    if (XAllocColor(display_, colormap_, &best)) return ColorCache::Cell{best.pixel, true};
    return ColorCache::Cell{pixel, false};
}

}  // namespace display::x11
