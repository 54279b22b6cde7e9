// The properties through which a top-level window tells the window manager and
// the desktop what it is: class, caption, size rules, type, protocols and icon.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <string_view>
#include <vector>

#include "display/x11/X11Connection.h"

namespace display::x11 {

struct ClassNames {
    std::string name;   // "vorlanta"
    std::string klass;  // "Vorlanta"
};
ClassNames classNamesOf(const std::string& moduleName);

// _NET_WM_ICON's layout: width, height, then one 0xAARRGGBB value per pixel.
std::vector<unsigned long> iconProperty(const Image& icon);

void setClassNames(::Display* display, Window window, const ClassNames& names);
void setCaption(X11Connection& connection, Window window, std::string_view utf8);
// Tells the manager to place the window where asked and never to resize it.
void setFixedBounds(::Display* display, Window window, Rect bounds);
void setDialogKind(X11Connection& connection, Window window, bool stayOnTop);
void setIcon(X11Connection& connection, Window window, const std::vector<unsigned long>& icon);

}  // namespace display::x11
