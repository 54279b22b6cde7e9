#include "display/wayland/WaylandCursor.h"

#include <cstdlib>
#include <string>

#include "display/wayland/WaylandTunables.h"

namespace display::wayland {

namespace {

// The size the desktop asks for, as toolkits read it.
int cursorSize() {
    const char* size = std::getenv("XCURSOR_SIZE");
    const int points = size ? std::atoi(size) : 0;
    return points > 0 && points <= 256 ? points : tunables::defaultCursorSize;
}

}  // namespace

WaylandCursor::~WaylandCursor() {
    if (surface_) wl_surface_destroy(surface_);
    if (theme_) wl_cursor_theme_destroy(theme_);
}

// The theme is loaded on first use, and again when the scale changes. Where
// no theme is installed the library's own arrow is used; where even that
// fails the compositor's image stays.
void WaylandCursor::set(wl_pointer* pointer, std::uint32_t serial, bool hidden, int scale) {
    if (hidden) {
        wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
        return;
    }
    if (theme_ == nullptr || themeScale_ != scale) {
        if (theme_) wl_cursor_theme_destroy(theme_);
        theme_ = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), cursorSize() * scale, connection_.shm());
        themeScale_ = scale;
    }
    wl_cursor* arrow = theme_ ? wl_cursor_theme_get_cursor(theme_, "left_ptr") : nullptr;
    if (arrow == nullptr || arrow->image_count == 0) return;
    wl_cursor_image* image = arrow->images[0];
    // A buffer must be a whole number of points; an image that is not shows at one pixel per point.
    if (image->width % scale != 0 || image->height % scale != 0) scale = 1;
    if (surface_ == nullptr) surface_ = wl_compositor_create_surface(connection_.compositor());
    wl_surface_set_buffer_scale(surface_, scale);
    wl_surface_attach(surface_, wl_cursor_image_get_buffer(image), 0, 0);
    wl_surface_damage_buffer(surface_, 0, 0, static_cast<std::int32_t>(image->width),
                             static_cast<std::int32_t>(image->height));
    wl_surface_commit(surface_);
    wl_pointer_set_cursor(pointer, serial, surface_, static_cast<std::int32_t>(image->hotspot_x) / scale,
                          static_cast<std::int32_t>(image->hotspot_y) / scale);
}

}  // namespace display::wayland
