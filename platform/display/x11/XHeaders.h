// How the backend includes Xlib. Xlib defines None, Expose, FocusIn and
// FocusOut as macros, which would rewrite the display interface's names of the
// same spelling; so the interface is read first, and the clashing names get
// aliases that still work after Xlib is in. Reading the interface after an X
// header would fail to compile, so the order cannot go wrong silently.
#pragma once

#include "display/Display.h"

namespace display::x11 {
inline constexpr Frame borderless = Frame::None;
inline constexpr Event::Type exposeEvent = Event::Type::Expose;
inline constexpr Event::Type focusInEvent = Event::Type::FocusIn;
inline constexpr Event::Type focusOutEvent = Event::Type::FocusOut;
}  // namespace display::x11

#include <X11/Xlib.h>
