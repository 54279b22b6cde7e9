// The virtual-key code of an X keysym.
#pragma once

#include <X11/Xlib.h>

namespace display::x11 {

// 0 for a keysym that has no virtual key.
unsigned virtualKeyOf(KeySym keysym);

}  // namespace display::x11
