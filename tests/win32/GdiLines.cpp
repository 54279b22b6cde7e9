// Draws lines with GDI's MoveToEx and LineTo, one pixel wide, into a black
// bitmap in memory, and prints the index (y * width + x) of each pixel lit,
// one a line: what GDI itself draws for these lines, for the end-to-end tests
// to hold the saver's screen to.
//
//   gdi_lines WIDTH HEIGHT FROMX FROMY TOX TOY [FROMX FROMY TOX TOY]...
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 7 || (argc - 3) % 4 != 0) {
        std::fprintf(stderr, "usage: gdi_lines WIDTH HEIGHT FROMX FROMY TOX TOY...\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return 1;
    SelectObject(memory, bitmap);
    SelectObject(memory, CreatePen(PS_SOLID, 1, RGB(255, 255, 255)));
    for (int i = 3; i + 3 < argc; i += 4) {
        MoveToEx(memory, std::atoi(argv[i]), std::atoi(argv[i + 1]), nullptr);
        LineTo(memory, std::atoi(argv[i + 2]), std::atoi(argv[i + 3]));
    }
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    for (long i = 0; i < static_cast<long>(width) * height; ++i) {
        if (pixels[i] != 0) std::printf("%ld\n", i);
    }
    return 0;
}
