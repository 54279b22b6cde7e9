#include "display/x11/Modifiers.h"

#include "display/x11/XHeaders.h"

namespace display::x11 {

unsigned modifiersOf(unsigned state) {
    return (state & ShiftMask ? Modifier::Shift : 0u) | (state & ControlMask ? Modifier::Control : 0u) |
           (state & Mod1Mask ? Modifier::Alt : 0u);
}

}  // namespace display::x11
