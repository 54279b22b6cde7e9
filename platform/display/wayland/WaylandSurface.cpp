#include "display/wayland/WaylandSurface.h"

namespace display::wayland {

struct WaylandSurface::Events {
    static void layerConfigure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial, std::uint32_t width,
                               std::uint32_t height) {
        zwlr_layer_surface_v1_ack_configure(layer, serial);
        static_cast<WaylandSurface*>(data)->configure(Size{static_cast<int>(width), static_cast<int>(height)});
    }
    static void layerClosed(void* data, zwlr_layer_surface_v1*) {
        auto* self = static_cast<WaylandSurface*>(data);
        if (self->onClosed) self->onClosed();
    }
    static void xdgConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
        xdg_surface_ack_configure(surface, serial);
        auto* self = static_cast<WaylandSurface*>(data);
        self->configure(self->pendingSize_);
    }
    // A size of 0 leaves it to us: the window's own, or for a fullscreen
    // surface its output's. A dialog keeps its own size.
    static void toplevelConfigure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height,
                                  wl_array* states) {
        auto* self = static_cast<WaylandSurface*>(data);
        if (self->decoration_) self->decoration_->setActive(activated(states));
        if (width > 0 && height > 0 && self->spec_.role == Role::Fullscreen) {
            self->pendingSize_ = Size{width, height};
        } else if (self->pixels_.size().width == 0) {
            self->pendingSize_ = self->fallbackSize();
        }
    }
    static bool activated(wl_array* states) {
        const auto* state = static_cast<const std::uint32_t*>(states->data);
        for (std::size_t i = 0; i < states->size / sizeof(std::uint32_t); ++i)
            if (state[i] == XDG_TOPLEVEL_STATE_ACTIVATED) return true;
        return false;
    }
    static void toplevelClose(void* data, xdg_toplevel*) {
        auto* self = static_cast<WaylandSurface*>(data);
        if (self->onClosed) self->onClosed();
    }
    static void frameDone(void* data, wl_callback* callback, std::uint32_t) {
        auto* self = static_cast<WaylandSurface*>(data);
        wl_callback_destroy(callback);
        self->frame_ = nullptr;
        self->present();
    }
};

namespace {
const zwlr_layer_surface_v1_listener layerListener{.configure = WaylandSurface::Events::layerConfigure,
                                                   .closed = WaylandSurface::Events::layerClosed};
const xdg_surface_listener xdgSurfaceListener{.configure = WaylandSurface::Events::xdgConfigure};
const xdg_toplevel_listener toplevelListener{.configure = WaylandSurface::Events::toplevelConfigure,
                                             .close = WaylandSurface::Events::toplevelClose,
                                             .configure_bounds = nullptr,
                                             .wm_capabilities = nullptr};
const wl_callback_listener frameListener{.done = WaylandSurface::Events::frameDone};
}  // namespace

WaylandSurface::WaylandSurface(WaylandConnection& connection, const Spec& spec)
    : connection_(connection), spec_(spec), pixels_(connection, spec.background) {
    surface_ = wl_compositor_create_surface(connection.compositor());
    createRole();
    wl_surface_commit(surface_);
}

WaylandSurface::~WaylandSurface() {
    if (frame_) wl_callback_destroy(frame_);
    decoration_.reset();
    if (toplevel_) xdg_toplevel_destroy(toplevel_);
    if (xdgSurface_) xdg_surface_destroy(xdgSurface_);
    if (layer_) zwlr_layer_surface_v1_destroy(layer_);
    wl_surface_destroy(surface_);
}

// Anchored to every edge with a size of 0, the overlay takes its output's
// size; an exclusive zone of -1 puts it over panels rather than beside them.
void WaylandSurface::createRole() {
    if (spec_.role == Role::Overlay) {
        layer_ = zwlr_layer_shell_v1_get_layer_surface(connection_.layerShell(), surface_, spec_.output,
                                                       ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "vorlanta");
        zwlr_layer_surface_v1_add_listener(layer_, &layerListener, this);
        zwlr_layer_surface_v1_set_anchor(layer_,
                                         ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                             ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
        zwlr_layer_surface_v1_set_size(layer_, 0, 0);
        zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);
        zwlr_layer_surface_v1_set_keyboard_interactivity(layer_,
                                                         ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
        return;
    }
    xdgSurface_ = xdg_wm_base_get_xdg_surface(connection_.wmBase(), surface_);
    xdg_surface_add_listener(xdgSurface_, &xdgSurfaceListener, this);
    toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
    xdg_toplevel_add_listener(toplevel_, &toplevelListener, this);
    xdg_toplevel_set_app_id(toplevel_, "vorlanta");
    xdg_toplevel_set_title(toplevel_, spec_.title.c_str());
    if (spec_.role == Role::Fullscreen) {
        xdg_toplevel_set_fullscreen(toplevel_, spec_.output);
        return;
    }
    const Size points{spec_.size.width / spec_.scale, spec_.size.height / spec_.scale};
    wl_surface_set_buffer_scale(surface_, spec_.scale);
    xdg_toplevel_set_min_size(toplevel_, points.width, points.height);
    xdg_toplevel_set_max_size(toplevel_, points.width, points.height);
    if (spec_.parent) xdg_toplevel_set_parent(toplevel_, spec_.parent);
    if (spec_.framed) {
        decoration_ = std::make_unique<WaylandDecoration>(connection_, surface_, xdgSurface_, toplevel_, points,
                                                          spec_.paintTitle);
    }
}

Size WaylandSurface::fallbackSize() const {
    if (spec_.role == Role::Fullscreen) {
        const Output* output = spec_.output ? connection_.outputOf(spec_.output) : nullptr;
        if (output == nullptr && !connection_.outputs().empty()) output = &connection_.outputs().front();
        if (output != nullptr) return output->size();
    }
    return spec_.size;
}

void WaylandSurface::configure(Size size) {
    const bool first = !configured_;
    configured_ = true;
    if (size.width <= 0 || size.height <= 0) size = fallbackSize();
    if (!first && size == pixels_.size()) {
        present();
        return;
    }
    pixels_.resize(size);
    // What the window draws on the repaint this asks for goes out with the
    // background at the next present, so the compositor never shows it blank.
    if (onResized) onResized();
}

// Once the compositor has shown the last frame, what changed since is committed.
void WaylandSurface::present() {
    if (frame_ != nullptr || !pixels_.attachTo(surface_)) return;
    frame_ = wl_surface_frame(surface_);
    wl_callback_add_listener(frame_, &frameListener, this);
    wl_surface_commit(surface_);
}

}  // namespace display::wayland
