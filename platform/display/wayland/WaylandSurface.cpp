#include "display/wayland/WaylandSurface.h"

#include <algorithm>

#include "display/Raster.h"

namespace display::wayland {

// A damage rectangle per this many rows keeps a line across the screen to a
// few dozen small rectangles.
constexpr int damageBandHeight = 16;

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
    // surface its output's.
    static void toplevelConfigure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height, wl_array*) {
        auto* self = static_cast<WaylandSurface*>(data);
        if (width > 0 && height > 0) {
            self->pendingSize_ = Size{width, height};
        } else if (self->image_.width == 0) {
            self->pendingSize_ = self->fallbackSize();
        }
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

WaylandSurface::WaylandSurface(WaylandConnection& connection, const Spec& spec) : connection_(connection), spec_(spec) {
    surface_ = wl_compositor_create_surface(connection.compositor());
    createRole();
    wl_surface_commit(surface_);
}

WaylandSurface::~WaylandSurface() {
    if (frame_) wl_callback_destroy(frame_);
    if (toplevel_) xdg_toplevel_destroy(toplevel_);
    if (xdgSurface_) xdg_surface_destroy(xdgSurface_);
    if (layer_) zwlr_layer_surface_v1_destroy(layer_);
    wl_surface_destroy(surface_);
    for (auto& buffer : buffers_) buffer.reset();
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
    } else {
        xdg_toplevel_set_min_size(toplevel_, spec_.size.width, spec_.size.height);
        xdg_toplevel_set_max_size(toplevel_, spec_.size.width, spec_.size.height);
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
    if (!first && size == this->size()) {
        present();
        return;
    }
    resetImage(image_, size, xrgbOf(spec_.background));
    damage_.reset(size);
    for (auto& buffer : buffers_) buffer.reset();
    changed(Rect{0, 0, size.width, size.height});
    if (onResized) onResized();
    present();
}

void WaylandSurface::changed(Rect area) { damage_.mark(area); }

// The pixels of a row are marked as one run: a shallow line marks a few runs,
// a steep one a pixel per row.
void WaylandSurface::drawLine(Point from, Point to, Color color) {
    const std::uint32_t pixel = xrgbOf(color);
    int runY = -1, runLeft = 0, runRight = 0;
    forEachLinePixel(from, to, [&](int x, int y) {
        if (!inside(image_, x, y)) return;
        pixelAt(image_, x, y) = pixel;
        if (y == runY && (x == runRight || x + 1 == runLeft)) {
            runLeft = std::min(runLeft, x);
            runRight = std::max(runRight, x + 1);
            return;
        }
        if (runY >= 0) damage_.mark(runY, runLeft, runRight);
        runY = y, runLeft = x, runRight = x + 1;
    });
    if (runY >= 0) damage_.mark(runY, runLeft, runRight);
}

void WaylandSurface::fill(Rect area, Color color) { changed(fillRect(image_, area, xrgbOf(color))); }

// The picture's colours are turned into the buffer's format first.
void WaylandSurface::drawImage(Point to, const Image& image, Rect source, std::optional<Color> transparent) {
    Image converted = image;
    for (Color& c : converted.pixels) c = xrgbOf(c);
    if (transparent) transparent = xrgbOf(*transparent);
    changed(display::drawImage(image_, to, converted, source, transparent));
}

// A buffer is made the first time it is needed, with everything stale.
ShmBuffer* WaylandSurface::freeBuffer() {
    for (auto& buffer : buffers_) {
        if (!buffer) {
            buffer = std::make_unique<ShmBuffer>(connection_.shm(), size());
            buffer->onReleased = [this] { present(); };
        }
        if (!buffer->busy()) return buffer.get();
    }
    return nullptr;
}

// With both buffers still held by the compositor nothing is sent: the frame
// callback that comes when it has shown the last one sends this.
void WaylandSurface::present() {
    if (!configured_ || frame_ != nullptr || damage_.empty() || image_.width == 0) return;
    for (auto& existing : buffers_)
        if (existing) existing->stale().add(damage_);
    ShmBuffer* buffer = freeBuffer();
    if (buffer == nullptr) return;
    buffer->update(image_);
    wl_surface_attach(surface_, buffer->get(), 0, 0);
    buffer->attached();
    for (const Rect& r : damage_.bands(damageBandHeight))
        wl_surface_damage_buffer(surface_, r.x, r.y, r.width, r.height);
    damage_.clear();
    frame_ = wl_surface_frame(surface_);
    wl_callback_add_listener(frame_, &frameListener, this);
    wl_surface_commit(surface_);
    ++commits_;
}

}  // namespace display::wayland
