// The virtual-key code of an X keysym.
#pragma once

#include "display/x11/XHeaders.h"

namespace display::x11 {

// 0 for a keysym that has no virtual key.
unsigned virtualKeyOf(KeySym keysym);

}  // namespace display::x11
