/*
 * Sends each drawing call to the pixels of the window's main surface, which WaylandWindows gives
 * only once that surface is configured, and drops the call otherwise. Text goes through RasterText
 * inside a paint callback, with the colour turned into XRGB by xrgbOf.
 */
#include "display/wayland/WaylandPainter.h"

#include <algorithm>

namespace display::wayland {

void WaylandPainter::line(WindowId window, Point from, Point to, Color color) {
    if (WaylandSurface* s = windows_.surface(window)) s->pixels().drawLine(from, to, color);
}

void WaylandPainter::fill(WindowId window, Rect area, Color color) {
    if (WaylandSurface* s = windows_.surface(window)) s->pixels().fill(area, color);
}

void WaylandPainter::text(WindowId window, Point topLeft, std::string_view utf8, const FontSpec& font, Color color) {
    if (WaylandSurface* s = windows_.surface(window))
        s->pixels().paint([&](PixelRows rows) { return text_.draw(rows, topLeft, utf8, font, xrgbOf(color)); });
}

void WaylandPainter::image(WindowId window, Point to, const Image& image, Rect source,
                           std::optional<Color> transparent) {
    if (WaylandSurface* s = windows_.surface(window)) s->pixels().drawImage(to, image, source, transparent);
}

void writeCaptionTitle(text::RasterText& text, PixelRows rows, Rect area, std::string_view title, Color color,
                       int scale) {
    // A pixel size of 13 at scale 1, 26 at scale 2.
    const FontSpec font{.name = "System", .pixelSize = 13 * scale, .bold = true};
    const Size extent = text.extent(font, title);
    // The left edge is clamped but the vertical offset is not. For example, area x 10 and width
    // 200 with a title 80 wide gives x 70. A title 250 wide gives max(0, -25) = 0, so it starts at
    // area.x.
    const Point at{area.x + std::max(0, (area.width - extent.width) / 2), area.y + (area.height - extent.height) / 2};
    text.draw(rows, at, title, font, xrgbOf(color));
}

}  // namespace display::wayland
