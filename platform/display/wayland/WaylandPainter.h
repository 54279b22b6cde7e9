// The display interface's drawing calls on the program's Wayland windows:
// each goes to the pixels of the surface that shows the window, which keep
// its damage and lit lines (SurfaceBuffers). Text is drawn by the program
// itself, with the metrics and pixels Xft gives on X.
#pragma once

#include <optional>
#include <string_view>

#include "display/Display.h"
#include "display/text/RasterText.h"
#include "display/wayland/WaylandWindows.h"

namespace display::wayland {

class WaylandPainter {
public:
    WaylandPainter(WaylandWindows& windows, text::RasterText& text) : windows_(windows), text_(text) {}

    // Each draws nothing on a window not shown or not yet given a size.
    void line(WindowId window, Point from, Point to, Color color);
    void fill(WindowId window, Rect area, Color color);
    void text(WindowId window, Point topLeft, std::string_view utf8, const FontSpec& font, Color color);
    void image(WindowId window, Point to, const Image& image, Rect source, std::optional<Color> transparent);

private:
    WaylandWindows& windows_;
    text::RasterText& text_;
};

// Writes a window's title into `area` of its caption, in the system font at
// `scale` times its size, centred as the classic desktop wrote it; one too long for the caption
// starts at its left.
void writeCaptionTitle(text::RasterText& text, PixelRows rows, Rect area, std::string_view title, Color color,
                       int scale);

}  // namespace display::wayland
