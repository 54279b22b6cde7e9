// The program's modifier bits from an X event's state.
#pragma once

#include "display/Display.h"

namespace display::x11 {

// Shift, Control, and Alt as Mod1.
Modifiers modifiersOf(unsigned state);

}  // namespace display::x11
