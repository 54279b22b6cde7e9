// The pointer's image over the program's surfaces. The compositor leaves the
// image as it was when the pointer enters a surface, so every enter sets
// one: the desktop's arrow, or none while the program hides the pointer.
#pragma once

#include <wayland-client.h>
#include <wayland-cursor.h>

#include <cstdint>

#include "display/wayland/WaylandConnection.h"

namespace display::wayland {

class WaylandCursor {
public:
    explicit WaylandCursor(WaylandConnection& connection) : connection_(connection) {}
    ~WaylandCursor();
    WaylandCursor(const WaylandCursor&) = delete;
    WaylandCursor& operator=(const WaylandCursor&) = delete;

    // Sets the image for the enter of this serial: the arrow at this many
    // pixels per point, or none.
    void set(wl_pointer* pointer, std::uint32_t serial, bool hidden, int scale);

private:
    WaylandConnection& connection_;
    wl_cursor_theme* theme_ = nullptr;
    int themeScale_ = 0;
    wl_surface* surface_ = nullptr;
};

}  // namespace display::wayland
