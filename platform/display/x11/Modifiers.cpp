/*
 * Maps the Shift, Control and Mod1 bits of an X state mask to the program's modifiers; other bits
 * are ignored.
 */
#include "display/x11/Modifiers.h"

#include <X11/Xlib.h>

namespace display::x11 {

Modifiers modifiersOf(unsigned state) {
    Modifiers held = Modifiers{};
    if (state & ShiftMask) held |= Modifiers::Shift;
    if (state & ControlMask) held |= Modifiers::Control;
    if (state & Mod1Mask) held |= Modifiers::Alt;
    return held;
}

}  // namespace display::x11
