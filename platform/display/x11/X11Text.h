// Text through Xft: fonts matched by fontconfig, opened once and kept.
#pragma once

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "display/x11/X11Connection.h"

namespace display::x11 {

class X11Text {
public:
    explicit X11Text(X11Connection& connection);
    ~X11Text();
    X11Text(const X11Text&) = delete;
    X11Text& operator=(const X11Text&) = delete;

    void draw(Window window, Point topLeft, std::string_view utf8, const FontSpec& font, Color color);
    Size extent(const FontSpec& font, std::string_view utf8);
    FontMetrics metrics(const FontSpec& font);
    // Must come before the window is destroyed.
    void forget(Window window);

private:
    XftFont* open(const FontSpec& font);
    XftDraw* drawOn(Window window);

    X11Connection& connection_;
    std::map<std::tuple<std::string, int, bool>, XftFont*> fonts_;
    std::map<Window, XftDraw*> draws_;
};

}  // namespace display::x11
