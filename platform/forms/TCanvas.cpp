/*
 * Implements the canvas by handing each call to the display with the form's window surface and
 * colours converted to RGB; only the pen position is kept between calls.
 */
#include "forms/TCanvas.h"

#include "forms/Exception.h"
#include "winapi/Window.h"

// Looked up per call, since handle_ refers to the form's handle, which may be created after the
// canvas; drawing without a surface throws before anything is drawn.
display::WindowId TCanvas::surface() const {
    display::WindowId id = GetWindowSurface(handle_);
    if (id == 0) throw Exception("Canvas does not allow drawing");
    return id;
}

void TCanvas::MoveTo(int x, int y) { penPos_ = display::Point{x, y}; }

void TCanvas::LineTo(int x, int y) {
    display::Point to{x, y};
    display::screen().drawLine(surface(), penPos_, to, ColorToRGB(Pen.Color));
    penPos_ = to;
}

void TCanvas::FillRect(display::Rect area, TColor color) {
    display::screen().fillRect(surface(), area, ColorToRGB(color));
}

void TCanvas::TextOut(int x, int y, std::string_view text, const TFont& font) {
    display::screen().drawText(surface(), display::Point{x, y}, text, font.Spec(), ColorToRGB(font.Color));
}

display::Size TCanvas::TextExtent(std::string_view text, const TFont& font) const {
    // Needs no surface, so text can be measured before the window exists.
    return display::screen().textExtent(font.Spec(), text);
}

// Every other pixel of the border, starting at the top-left corner.
void TCanvas::DrawFocusRect(display::Rect area) {
    if (area.width <= 0 || area.height <= 0) return;
    const display::WindowId target = surface();
    const int right = area.x + area.width - 1;
    const int bottom = area.y + area.height - 1;
    auto dot = [&](int x, int y) {
        // Dots alternate by distance from the top-left corner; the side loops skip the top and
        // bottom rows already drawn.
        if ((x - area.x + y - area.y) % 2 == 0)
            display::screen().fillRect(target, display::Rect{x, y, 1, 1}, ColorToRGB(clBlack));
    };
    for (int x = area.x; x <= right; ++x) {
        dot(x, area.y);
        dot(x, bottom);
    }
    for (int y = area.y + 1; y < bottom; ++y) {
        dot(area.x, y);
        dot(right, y);
    }
}

void TCanvas::Draw(int x, int y, const display::Image& image, display::Rect source, std::optional<TColor> transparent) {
    std::optional<display::Color> key;
    if (transparent) key = ColorToRGB(*transparent);
    display::screen().drawImage(surface(), display::Point{x, y}, image, source, key);
}
