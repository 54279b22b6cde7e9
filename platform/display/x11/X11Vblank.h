// Word from the server that a window's monitor has shown a new picture, by
// the Present extension: asked for after each frame, it tells when the next
// one may go out.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
#include <set>

#include "display/x11/X11Connection.h"

namespace display::x11 {

class X11Vblank {
public:
    explicit X11Vblank(X11Connection& connection);

    // Whether the server has the Present extension.
    bool available() const { return opcode_ >= 0; }
    // Asks for a completion event at the next refresh of the window's monitor.
    void request(Window window);
    void forget(Window window) { selected_.erase(window); }
    // For an event of the extension: the window whose refresh it tells of, or
    // None for one of its other events; nothing for any other event.
    std::optional<Window> completion(XEvent& x);

private:
    X11Connection& connection_;
    int opcode_ = -1;
    std::set<Window> selected_;  // the windows whose completion events this client takes
    std::uint32_t serial_ = 0;
};

}  // namespace display::x11
