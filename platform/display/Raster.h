// Drawing into pixels in memory, for the backends that rasterise themselves
// (the headless one into images, Wayland's into shared buffers). Everything
// is clipped to the pixels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "display/Display.h"

namespace display {

// Calls plot(x, y) for each pixel of the one-pixel line from `from` up to, but
// not including, `to`, exactly as the X server draws a zero-width line with
// its end point left out, so that a figure looks the same on every backend.
// The line takes one pixel per step along its longer axis (x when both are
// as long); the k-th pixel lies k * minor / major steps along the other axis,
// rounded, and a half rounds towards the end, in every direction. The error
// term counts in halves of a step; it is 64 bits wide so that no coordinates
// overflow it. The caller clips.
template <typename Plot>
void forEachLinePixel(Point from, Point to, Plot&& plot) {
    const std::int64_t dx = std::abs(std::int64_t{to.x} - from.x), dy = std::abs(std::int64_t{to.y} - from.y);
    const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    const bool xMajor = dx >= dy;
    const std::int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    const Point majorStep = xMajor ? Point{sx, 0} : Point{0, sy};
    const Point minorStep = xMajor ? Point{0, sy} : Point{sx, 0};
    // 2 * (k * minor - major * offset) - major for the k-th pixel: it reaches
    // zero at a half, where the offset then steps on.
    std::int64_t error = -major;
    int x = from.x, y = from.y;
    for (std::int64_t n = major; n > 0; --n) {
        plot(x, y);
        x += majorStep.x;
        y += majorStep.y;
        error += 2 * minor;
        if (error >= 0) {
            error -= 2 * major;
            x += minorStep.x;
            y += minorStep.y;
        }
    }
}

// Pixels in memory, row after row with no gap between rows: an image's, or a
// buffer shared with a compositor.
struct PixelRows {
    Color* pixels = nullptr;
    int width = 0;
    int height = 0;

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Color& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

inline PixelRows rowsOf(Image& image) { return PixelRows{image.pixels.data(), image.width, image.height}; }

// Draws the line forEachLinePixel walks, clipped. A line whose ends are both
// inside is drawn with no test per pixel.
inline void drawLine(PixelRows rows, Point from, Point to, Color color) {
    // The rows of a steep line lie a page or more apart, where the processor
    // does not fetch ahead by itself: the pixel some rows on is fetched while
    // this one is set (some pixels on, for a shallow line). The address may
    // lie outside the pixels, which a prefetch does not mind.
    constexpr std::ptrdiff_t fetchAhead = 16;  // rows, or pixels
    const bool steep = std::abs(to.y - from.y) > std::abs(to.x - from.x);
    const std::ptrdiff_t ahead =
        std::ptrdiff_t{sizeof(Color)} *
        (steep ? (to.y > from.y ? fetchAhead : -fetchAhead) * rows.width : (to.x > from.x ? fetchAhead : -fetchAhead));
    auto set = [&](int x, int y) {
        Color* p = &rows.at(x, y);
        __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(p) + ahead), 1);
        *p = color;
    };
    if (rows.contains(from.x, from.y) && rows.contains(to.x, to.y)) {
        forEachLinePixel(from, to, set);
    } else {
        forEachLinePixel(from, to, [&](int x, int y) {
            if (rows.contains(x, y)) set(x, y);
        });
    }
}

// Both return the part of the pixels they drew on.
Rect fillRect(PixelRows rows, Rect area, Color color);
// Draws `source` of `picture` at `to`; pixels of the transparent colour are left alone.
Rect drawImage(PixelRows rows, Point to, const Image& picture, Rect source, std::optional<Color> transparent);
// Clears the image to the given size and colour.
void resetImage(Image& image, Size size, Color color);

}  // namespace display
