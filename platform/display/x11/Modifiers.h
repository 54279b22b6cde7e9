// The program's modifier bits from an X event's state.
#pragma once

namespace display::x11 {

// Shift, Control, and Alt as Mod1.
unsigned modifiersOf(unsigned state);

}  // namespace display::x11
