// A run of draw calls of every kind, shared by the client that makes them on
// the Wayland backend and the test that makes them in memory to know what the
// screen must show. Lines drawn and put out in the background colour, fills,
// pictures and whole clears follow each other, some within one frame, some
// with frames between them (`pause`), so that the buffers take turns and each
// is brought up to date both by redrawing lines and by copying.
#pragma once

#include "display/Display.h"

namespace drawing {

constexpr display::Color background = 0x000000;
constexpr display::Rect area{0, 0, 320, 240};  // where the steps draw
// Where the client puts the area on the screen: clear of the pointer, which
// stands at the corner.
constexpr display::Point origin{100, 100};

inline display::Image checker() {
    display::Image image{8, 8, {}};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) image.pixels.push_back((x + y) % 2 ? 0x00FFFF : 0xFF00FF);
    return image;
}

// Canvas: line(from, to, color), fill(rect, color), image(to, image, source, transparent),
// clear() (the whole window to the background), pause(). After a clear, the
// first thing other than lines is a fill, which must end the redrawing of
// lines the buffers are brought up to date by.
template <typename Canvas>
void drawSteps(Canvas& canvas) {
    using display::Point;
    using display::Rect;
    const display::Image picture = checker();
    for (int round = 0; round < 4; ++round) {
        const int d = round * 7;
        // A clear to the background makes the surface plain lines again.
        if (round % 2 == 1) canvas.clear();
        // Only lines: a figure moved by putting out its old lines and drawing new ones.
        for (int step = 0; step < 3; ++step) {
            const Point a{10 + d + step * 9, 10 + step * 5}, b{200 - step * 11, 30 + d}, c{60, 200 - d - step * 3};
            canvas.line(a, b, 0x0000FF);
            canvas.line(b, c, 0x00FF00);
            canvas.line(c, a, 0xFF0000);
            canvas.pause();
            canvas.line(a, b, background);
            canvas.line(b, c, background);
            canvas.line(c, a, background);
        }
        // Something other than lines, then lines over it.
        canvas.fill(Rect{100 + d, 112, 60, 40}, 0x808080);
        canvas.line(Point{90, 110}, Point{170 + d, 170}, 0xFFFFFF);
        canvas.pause();
        canvas.image(Point{240 - d, 116}, picture, Rect{0, 0, 8, 8}, display::Color{0xFF00FF});
        canvas.image(Point{30 + d, 118}, picture, Rect{2, 2, 6, 6}, std::nullopt);
        canvas.pause();
        canvas.line(Point{5, 235 - d}, Point{315, 5 + d}, 0x00FFFF);
        canvas.pause();
    }
    // Lines sweeping over all of it for a few frames more (the middle ones
    // across the fills and the pictures), so that every buffer is shown again
    // where the compositor repaints.
    for (int step = 0; step < 6; ++step) {
        const Point from{0, 100 + step * 8}, to{319, 140 - step * 8};
        canvas.line(from, to, 0xFFFF00);
        canvas.pause();
        canvas.line(from, to, background);
    }
    canvas.pause();
}

}  // namespace drawing
