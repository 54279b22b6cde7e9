// Lines, fills and pictures with GDI, straight onto a window's client area.
#pragma once

#include <windows.h>

#include <optional>

#include "display/Display.h"

namespace display::win32 {

// Our Color and GDI's COLORREF share one layout: red in the low byte.
inline COLORREF colorRef(Color color) { return static_cast<COLORREF>(color & 0xFFFFFF); }

// GDI's LineTo leaves out the end point, as the display interface wants.
void drawLine(HWND window, Point from, Point to, Color color);
void fillRect(HWND window, Rect area, Color color);
void fillRect(HDC dc, Rect area, Color color);
void drawImage(HWND window, Point to, const Image& image, Rect source, std::optional<Color> transparent);

}  // namespace display::win32
