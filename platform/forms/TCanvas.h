// A form's drawing surface: a pen that moves and draws lines, plus the few
// fills, texts and images the controls need. It draws straight on the window.
#pragma once

#include <string_view>

#include "forms/Graphics.h"
#include "winapi/Types.h"

// The canvas draws one-pixel solid lines that replace the pixels beneath, so
// the pen has nothing to choose but its colour.
struct TPen {
    TColor Color = clBlack;
};

class TCanvas {
public:
    // Draws on the window whose handle `handle` holds, when it has one.
    explicit TCanvas(const HWND& handle) : handle_(handle) {}

    TPen Pen;

    void MoveTo(int x, int y);
    // Draws from the pen's position up to, not including, (x, y); the pen moves there.
    void LineTo(int x, int y);
    void FillRect(display::Rect area, TColor color);
    void TextOut(int x, int y, std::string_view text, const TFont& font);
    // The size of the text's cell in the font: its width, and the font's height.
    display::Size TextExtent(std::string_view text, const TFont& font) const;
    // The dotted frame that marks the focused button.
    void DrawFocusRect(display::Rect area);
    void Draw(int x, int y, const display::Image& image, display::Rect source, std::optional<TColor> transparent);

private:
    display::WindowId surface() const;

    const HWND& handle_;
    display::Point penPos_;
};
