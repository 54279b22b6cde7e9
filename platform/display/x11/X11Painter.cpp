#include "display/x11/X11Painter.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace display::x11 {

namespace {

// Zero-width lines with CapNotLast leave out the end point, as the program's
// line drawing expects; the saver draws a thousand bursts a second, so the GC
// is set up once and only its foreground ever changes.
GC createGc(X11Connection& connection) {
    XGCValues values{};
    values.line_width = 0;
    values.cap_style = CapNotLast;
    values.graphics_exposures = False;
    return XCreateGC(connection.get(), connection.root(), GCLineWidth | GCCapStyle | GCGraphicsExposures, &values);
}

// The source rectangle as an XImage in the server's pixel layout.
XImage* toXImage(X11Connection& connection, const Image& image, Rect source) {
    ::Display* display = connection.get();
    XImage* ximage = XCreateImage(
        display, connection.visual(), static_cast<unsigned>(DefaultDepth(display, connection.screen())), ZPixmap, 0,
        nullptr, static_cast<unsigned>(source.width), static_cast<unsigned>(source.height), BitmapPad(display), 0);
    ximage->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(ximage->bytes_per_line) * source.height));
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            XPutPixel(ximage, x, y, connection.colors().pixel(image.at(source.x + x, source.y + y)));
        }
    }
    return ximage;
}

// The [start, end) column ranges of row y inside area that are not transparent.
std::vector<std::pair<int, int>> opaqueRuns(const Image& image, Rect area, int y, std::optional<Color> transparent) {
    std::vector<std::pair<int, int>> runs;
    for (int x = area.x; x < area.x + area.width; ++x) {
        if (image.at(x, y) == transparent) continue;
        if (!runs.empty() && runs.back().second == x) {
            runs.back().second = x + 1;
        } else {
            runs.emplace_back(x, x + 1);
        }
    }
    return runs;
}

}  // namespace

X11Painter::X11Painter(X11Connection& connection) : connection_(connection), gc_(createGc(connection)) {}

X11Painter::~X11Painter() { XFreeGC(connection_.get(), gc_); }

// The pixel, not the colour, is what the GC holds: on a colormapped screen a
// colour's cell may have been freed and the colour given another cell since.
void X11Painter::useColor(Color color) {
    const unsigned long pixel = connection_.colors().pixel(color);
    if (foreground_ == pixel) return;
    XSetForeground(connection_.get(), gc_, pixel);
    foreground_ = pixel;
}

void X11Painter::line(Window window, Point from, Point to, Color color) {
    useColor(color);
    XDrawLine(connection_.get(), window, gc_, from.x, from.y, to.x, to.y);
}

void X11Painter::fill(Window window, Rect area, Color color) {
    if (area.width <= 0 || area.height <= 0) return;
    useColor(color);
    XFillRectangle(connection_.get(), window, gc_, area.x, area.y, static_cast<unsigned>(area.width),
                   static_cast<unsigned>(area.height));
}

// The images are small glyphs, so the transparent colour is honoured by sending
// each row's opaque runs on their own rather than building a clip mask.
void X11Painter::image(Window window, Point to, const Image& image, Rect source, std::optional<Color> transparent) {
    const Rect area = source.intersect(Rect{0, 0, image.width, image.height});
    if (area.width == 0 || area.height == 0) return;
    to.x += area.x - source.x;
    to.y += area.y - source.y;
    XImage* ximage = toXImage(connection_, image, area);
    for (int y = 0; y < area.height; ++y) {
        for (auto [start, end] : opaqueRuns(image, area, area.y + y, transparent)) {
            XPutImage(connection_.get(), window, gc_, ximage, start - area.x, y, to.x + start - area.x, to.y + y,
                      static_cast<unsigned>(end - start), 1);
        }
    }
    XDestroyImage(ximage);
}

}  // namespace display::x11
