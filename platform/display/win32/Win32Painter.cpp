/*
 * Draws on a window's client area through a DC taken for each call. Colours are rearranged into
 * GDI's layouts here: COLORREF for pens and brushes, blue in the low byte for DIB pixels. Pictures
 * are clipped to the image and converted to a top-down 32-bit buffer. The buffer is copied
 * straight to the window, or through a memory DC with TransparentBlt when one colour is to be left
 * out.
 */
#include "display/win32/Win32Painter.h"

#include <vector>

#include "display/win32/ClientDc.h"

namespace display::win32 {

namespace {

// A DIB's pixels have blue in the low byte.
std::uint32_t dibPixel(Color color) { return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF); }

BITMAPINFO topDownInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so the buffer's first row is the top of the
    // picture, in the order drawImage fills it.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

void blitTransparent(HDC dc, Point to, const std::vector<std::uint32_t>& pixels, Rect area, Color transparent) {
    const BITMAPINFO info = topDownInfo(area.width, area.height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return;
    std::copy(pixels.begin(), pixels.end(), static_cast<std::uint32_t*>(bits));
    HDC memory = CreateCompatibleDC(dc);
    // The bitmap is selected into a memory DC only for the blit. The old object goes back before
    // the DC and the bitmap are deleted.
    HGDIOBJ old = SelectObject(memory, bitmap);
    TransparentBlt(dc, to.x, to.y, area.width, area.height, memory, 0, 0, area.width, area.height,
                   colorRef(transparent));
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

}  // namespace

void drawLine(HWND window, Point from, Point to, Color color) {
    ClientDc dc(window);
    if (!dc.get()) return;
    // The DC pen is a stock pen whose colour SetDCPenColor sets, so no pen has to be created or
    // deleted.
    SelectObject(dc.get(), GetStockObject(DC_PEN));
    SetDCPenColor(dc.get(), colorRef(color));
    MoveToEx(dc.get(), from.x, from.y, nullptr);
    LineTo(dc.get(), to.x, to.y);
}

void fillRect(HDC dc, Rect area, Color color) {
    if (area.width <= 0 || area.height <= 0) return;
    const RECT rect{area.x, area.y, area.x + area.width, area.y + area.height};
    SetDCBrushColor(dc, colorRef(color));
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void fillRect(HWND window, Rect area, Color color) {
    ClientDc dc(window);
    if (dc.get()) fillRect(dc.get(), area, color);
}

void drawImage(HWND window, Point to, const Image& image, Rect source, std::optional<Color> transparent) {
    const Rect area = source.intersect(Rect{0, 0, image.width, image.height});
    if (area.width == 0 || area.height == 0) return;
    // Clipping at the left or top moves the destination by the same amount. A source at x -5 clips
    // to 0, so drawing starts 5 pixels to the right.
    to.x += area.x - source.x;
    to.y += area.y - source.y;
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(area.width) * area.height);
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) pixels.push_back(dibPixel(image.at(x, y)));
    ClientDc dc(window);
    if (!dc.get()) return;
    if (transparent) return blitTransparent(dc.get(), to, pixels, area, *transparent);
    const BITMAPINFO info = topDownInfo(area.width, area.height);
    SetDIBitsToDevice(dc.get(), to.x, to.y, static_cast<DWORD>(area.width), static_cast<DWORD>(area.height), 0, 0, 0,
                      static_cast<UINT>(area.height), pixels.data(), &info, DIB_RGB_COLORS);
}

}  // namespace display::win32
