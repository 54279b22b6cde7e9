// Drawing into an image in memory, for the backends that rasterise themselves
// (the headless one and Wayland's). Everything is clipped to the image.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "display/Display.h"

namespace display {

// Calls plot(x, y) for each pixel of the one-pixel line from `from` up to, but
// not including, `to` (Bresenham's), as the X server draws a thin line with
// its end point left out. The caller clips.
template <typename Plot>
void forEachLinePixel(Point from, Point to, Plot&& plot) {
    const int dx = std::abs(to.x - from.x), dy = std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    int error = dx - dy;
    int x = from.x, y = from.y;
    for (int n = std::max(dx, dy); n > 0; --n) {
        plot(x, y);
        const int twice = 2 * error;
        if (twice > -dy) {
            error -= dy;
            x += sx;
        }
        if (twice < dx) {
            error += dx;
            y += sy;
        }
    }
}

inline bool inside(const Image& image, int x, int y) { return x >= 0 && y >= 0 && x < image.width && y < image.height; }

inline Color& pixelAt(Image& image, int x, int y) {
    return image.pixels[static_cast<std::size_t>(y) * image.width + x];
}

void drawLine(Image& image, Point from, Point to, Color color);
// Both return the part of the image they drew on.
Rect fillRect(Image& image, Rect area, Color color);
// Draws `source` of `picture` at `to`; pixels of the transparent colour are left alone.
Rect drawImage(Image& image, Point to, const Image& picture, Rect source, std::optional<Color> transparent);
// Clears the image to the given size and colour.
void resetImage(Image& image, Size size, Color color);

}  // namespace display
