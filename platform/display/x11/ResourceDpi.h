// The screen's resolution as desktops set it for the X resources: Xft.dpi.
#pragma once

#include <X11/Xlib.h>

namespace display::x11 {

// Xft.dpi from resource text such as the server's RESOURCE_MANAGER property,
// rounded to whole pixels per inch; 96 where the text does not set a positive one.
int dpiFromResources(const char* resources);

// The resources the display was opened with (as xrdb loaded them).
int resourceDpi(::Display* display);

}  // namespace display::x11
