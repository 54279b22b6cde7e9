// What the seat's input needs to know of the program's surfaces: which window
// a surface shows, and how to report what happens on it.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "display/Display.h"

namespace display::wayland {

// The window a surface shows, where the surface's origin lies in that
// window's coordinates, and the window's pixels per point of the surface.
struct InputTarget {
    WindowId window = 0;
    Point offset;
    bool frame = false;  // the frame the program draws around the window
    int scale = 1;
    // The saver's cover, which ends when another program's window takes the
    // keyboard from it: keys typed while it is up must reach no other window.
    bool cover = false;
    // The cover as a fullscreen window (the compositor has no layer shell).
    // The compositor may still be moving it into place as the pointer enters
    // it (mutter animates a window's opening and reports the enter against
    // the moving window, with no motion after), so the enter's position is no
    // reading of where the pointer is.
    bool fullscreenCover = false;
};

using LocateTarget = std::function<std::optional<InputTarget>(wl_surface*)>;
using EmitEvent = std::function<void(const Event&)>;

}  // namespace display::wayland
