#include "display/wayland/WaylandDecoration.h"

namespace display::wayland {

struct WaylandDecoration::Events {
    static void configure(void* data, zxdg_toplevel_decoration_v1*, std::uint32_t mode) {
        auto* self = static_cast<WaylandDecoration*>(data);
        if (mode == ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE && self->frameSurface_ == nullptr) self->drawFrame();
    }
};

namespace {
const zxdg_toplevel_decoration_v1_listener decorationListener{.configure = WaylandDecoration::Events::configure};
}  // namespace

WaylandDecoration::WaylandDecoration(WaylandConnection& connection, wl_surface* surface, xdg_surface* xdgSurface,
                                     xdg_toplevel* toplevel, Size client, int scale, TitlePainter title)
    : connection_(connection),
      surface_(surface),
      xdgSurface_(xdgSurface),
      toplevel_(toplevel),
      client_(client),
      scale_(scale),
      title_(std::move(title)) {
    if (zxdg_decoration_manager_v1* manager = connection.decorationManager()) {
        decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(manager, toplevel);
        zxdg_toplevel_decoration_v1_add_listener(decoration_, &decorationListener, this);
        zxdg_toplevel_decoration_v1_set_mode(decoration_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    } else {
        drawFrame();
    }
}

WaylandDecoration::~WaylandDecoration() {
    if (subsurface_) wl_subsurface_destroy(subsurface_);
    if (frameSurface_) wl_surface_destroy(frameSurface_);
    if (decoration_) zxdg_toplevel_decoration_v1_destroy(decoration_);
}

FrameExtents WaylandDecoration::extents() const { return frameSurface_ ? classicFrameExtents() : FrameExtents{}; }

// The frame's surface lies beneath the window's, its corner out by the
// frame's extents; it shows as soon as it is committed. The window's
// geometry and fixed size then count the frame in.
void WaylandDecoration::drawFrame() {
    const FrameExtents frame = classicFrameExtents();
    frameSurface_ = wl_compositor_create_surface(connection_.compositor());
    subsurface_ = wl_subcompositor_get_subsurface(connection_.subcompositor(), frameSurface_, surface_);
    wl_subsurface_set_position(subsurface_, -frame.left, -frame.top);
    wl_subsurface_place_below(subsurface_, surface_);
    wl_subsurface_set_desync(subsurface_);
    const Size whole = classicFrameSize(client_);
    xdg_surface_set_window_geometry(xdgSurface_, -frame.left, -frame.top, whole.width, whole.height);
    xdg_toplevel_set_min_size(toplevel_, whole.width, whole.height);
    xdg_toplevel_set_max_size(toplevel_, whole.width, whole.height);
    wl_surface_set_buffer_scale(frameSurface_, scale_);
    pixels_.emplace(connection_, Color{0});
    pixels_->resize(Size{whole.width * scale_, whole.height * scale_});
    paint();
}

void WaylandDecoration::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (frameSurface_) paint();
}

bool WaylandDecoration::press(Point at, std::uint32_t serial) {
    if (framePartAt(at, client_) == FramePart::CloseBox) return true;
    if (wl_seat* seat = connection_.seat()) xdg_toplevel_move(toplevel_, seat, serial);
    return false;
}

// The whole frame is drawn afresh and shown at once.
void WaylandDecoration::paint() {
    pixels_->paint([this](PixelRows rows) {
        paintClassicFrame(rows, client_, active_, title_, scale_);
        return Rect{0, 0, rows.width, rows.height};
    });
    pixels_->attachTo(frameSurface_);
    wl_surface_commit(frameSurface_);
}

}  // namespace display::wayland
