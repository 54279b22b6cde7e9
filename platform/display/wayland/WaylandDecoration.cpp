#include "display/wayland/WaylandDecoration.h"

namespace display::wayland {

struct WaylandDecoration::Events {
    static void configure(void* data, zxdg_toplevel_decoration_v1*, std::uint32_t mode) {
        auto* self = static_cast<WaylandDecoration*>(data);
        if (mode == ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE) self->drawOwnFrame();
    }
};

namespace {
const zxdg_toplevel_decoration_v1_listener decorationListener{.configure = WaylandDecoration::Events::configure};
}  // namespace

WaylandDecoration::WaylandDecoration(WaylandConnection& connection, wl_surface* surface, wl_subsurface* content,
                                     xdg_surface* xdgSurface, xdg_toplevel* toplevel, Size client, int scale,
                                     TitlePainter title)
    : connection_(connection),
      surface_(surface),
      content_(content),
      xdgSurface_(xdgSurface),
      toplevel_(toplevel),
      client_(client),
      scale_(scale),
      title_(std::move(title)),
      pixels_(connection, Color{0}) {
    wl_surface_set_buffer_scale(surface_, scale_);
    pixels_.resize(Size{client.width * scale, client.height * scale});
    if (zxdg_decoration_manager_v1* manager = connection.decorationManager()) {
        decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(manager, toplevel);
        zxdg_toplevel_decoration_v1_add_listener(decoration_, &decorationListener, this);
        zxdg_toplevel_decoration_v1_set_mode(decoration_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    } else {
        drawOwnFrame();
    }
}

WaylandDecoration::~WaylandDecoration() {
    if (decoration_) zxdg_toplevel_decoration_v1_destroy(decoration_);
}

FrameExtents WaylandDecoration::extents() const { return ownFrame_ ? classicFrameExtents() : FrameExtents{}; }

// The content moves in by the frame's extents; the window's geometry and
// fixed size then count the frame in.
void WaylandDecoration::drawOwnFrame() {
    if (ownFrame_) return;
    ownFrame_ = true;
    changed_ = true;
    const FrameExtents frame = classicFrameExtents();
    wl_subsurface_set_position(content_, frame.left, frame.top);
    const Size whole = classicFrameSize(client_);
    xdg_surface_set_window_geometry(xdgSurface_, 0, 0, whole.width, whole.height);
    xdg_toplevel_set_min_size(toplevel_, whole.width, whole.height);
    xdg_toplevel_set_max_size(toplevel_, whole.width, whole.height);
    pixels_.resize(Size{whole.width * scale_, whole.height * scale_});
}

// A compositor that frames windows keeps a window of fixed size at that
// size; one that maximises it all the same shows it as a kiosk does, and
// draws no frame around it.
void WaylandDecoration::configure(bool active, bool maximized) {
    if (maximized) drawOwnFrame();
    if (active == active_) return;
    active_ = active;
    changed_ = true;
}

void WaylandDecoration::configured() {
    if (!changed_) return;
    changed_ = false;
    paint();
}

bool WaylandDecoration::press(Point at, std::uint32_t serial) {
    if (framePartAt(at, client_) == FramePart::CloseBox) return true;
    if (wl_seat* seat = connection_.seat()) xdg_toplevel_move(toplevel_, seat, serial);
    return false;
}

// The whole frame is drawn afresh and shown at once; under the compositor's
// frame the surface shows only the background, beneath the content.
void WaylandDecoration::paint() {
    if (ownFrame_) {
        pixels_.paint([this](PixelRows rows) {
            paintClassicFrame(rows, client_, active_, title_, scale_);
            return Rect{0, 0, rows.width, rows.height};
        });
    }
    pixels_.attachTo(surface_);
    wl_surface_commit(surface_);
}

}  // namespace display::wayland
