#include "display/win32/Win32Icon.h"

#include <vector>

namespace display::win32 {

HICON makeIcon(const Image& picture) {
    if (picture.width <= 0 || picture.height <= 0) return nullptr;
    // 32 bits a pixel, blue in the low byte, the alpha byte full.
    std::vector<std::uint32_t> colors;
    colors.reserve(picture.pixels.size());
    for (Color c : picture.pixels) colors.push_back(0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF));
    HBITMAP color = CreateBitmap(picture.width, picture.height, 1, 32, colors.data());
    // A clear AND mask: every pixel shows its colour.
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>((picture.width + 15) / 16 * 2) * picture.height, 0);
    HBITMAP mask = CreateBitmap(picture.width, picture.height, 1, 1, clear.data());
    ICONINFO info{TRUE, 0, 0, mask, color};
    HICON icon = color && mask ? CreateIconIndirect(&info) : nullptr;
    if (color) DeleteObject(color);
    if (mask) DeleteObject(mask);
    return icon;
}

}  // namespace display::win32
