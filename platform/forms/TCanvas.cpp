#include "forms/TCanvas.h"

#include "forms/Exception.h"
#include "winapi/Window.h"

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

void TCanvas::Draw(int x, int y, const display::Image& image, display::Rect source, std::optional<TColor> transparent) {
    std::optional<display::Color> key;
    if (transparent) key = ColorToRGB(*transparent);
    display::screen().drawImage(surface(), display::Point{x, y}, image, source, key);
}
