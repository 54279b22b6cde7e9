// Text and its metrics with GDI fonts: at 96 dpi the layouts' fonts as the
// shared font choice maps them, above it a TrueType face that scales cleanly.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "display/Display.h"

namespace display::win32 {

class Win32Text {
public:
    explicit Win32Text(int pixelsPerInch) : pixelsPerInch_(pixelsPerInch) {}
    ~Win32Text();
    Win32Text(const Win32Text&) = delete;
    Win32Text& operator=(const Win32Text&) = delete;

    void draw(HWND window, Point topLeft, std::string_view utf8, const FontSpec& font, Color color);
    Size extent(const FontSpec& font, std::string_view utf8);
    FontMetrics metrics(const FontSpec& font);
    // The GDI font a layout's font stands for here, made once and kept.
    HFONT font(const FontSpec& spec);

private:
    int pixelsPerInch_;
    std::map<std::tuple<std::string, int, bool>, HFONT> fonts_;
};

}  // namespace display::win32
