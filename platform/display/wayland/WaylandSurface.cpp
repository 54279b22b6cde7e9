#include "display/wayland/WaylandSurface.h"

#include <algorithm>

#include "display/Raster.h"

namespace display::wayland {

// A damage rectangle per this many rows keeps a line across the screen to a
// few dozen small rectangles.
constexpr int damageBandHeight = 16;
// Buffers are made while the compositor holds all the others; past this many
// the program waits for one to come back.
constexpr std::size_t mostBuffers = 4;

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
        } else if (self->size_.width == 0) {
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
    : connection_(connection), spec_(spec), lit_(xrgbOf(spec.background)) {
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
                                                       ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY,
                                                       connection_.identity().appId.c_str());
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
    xdg_toplevel_set_app_id(toplevel_, connection_.identity().appId.c_str());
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
    if (!first && size == size_) {
        present();
        return;
    }
    size_ = size;
    damage_.reset(size);
    drawing_ = nullptr;
    buffers_.clear();
    ShmBuffer* buffer = freeBuffer();
    changed(fillRect(buffer->rows(), Rect{0, 0, size.width, size.height}, xrgbOf(spec_.background)));
    lit_.cleared();
    buffer->stale().clear();
    drawing_ = buffer;
    // What the window draws on the repaint this asks for goes out with the
    // background at the next present, so the compositor never shows it blank.
    if (onResized) onResized();
}

void WaylandSurface::changed(Rect area) { damage_.mark(area); }

void WaylandSurface::drawLine(Point from, Point to, Color color) {
    if (ShmBuffer* buffer = target()) {
        display::drawLine(buffer->rows(), from, to, xrgbOf(color));
        damage_.markLine(from, to);
        lit_.drawn(from, to, xrgbOf(color));
    }
}

void WaylandSurface::fill(Rect area, Color color) {
    ShmBuffer* buffer = target();
    if (buffer == nullptr) return;
    const Rect filled = fillRect(buffer->rows(), area, xrgbOf(color));
    changed(filled);
    if (color == spec_.background && filled == Rect{0, 0, size_.width, size_.height}) lit_.cleared();
    else lit_.lost();
}

// The picture's colours are turned into the buffer's format first.
void WaylandSurface::drawImage(Point to, const Image& image, Rect source, std::optional<Color> transparent) {
    ShmBuffer* buffer = target();
    if (buffer == nullptr) return;
    Image converted = image;
    for (Color& c : converted.pixels) c = xrgbOf(c);
    if (transparent) transparent = xrgbOf(*transparent);
    changed(display::drawImage(buffer->rows(), to, converted, source, transparent));
    lit_.lost();
}

void WaylandSurface::paint(const std::function<Rect(PixelRows)>& draw) {
    if (ShmBuffer* buffer = target()) {
        changed(draw(buffer->rows()));
        lit_.lost();
    }
}

// The buffer drawing goes into; none before the compositor gave the surface a size.
ShmBuffer* WaylandSurface::target() {
    if (!configured_) return nullptr;
    while (drawing_ == nullptr) {
        ShmBuffer* buffer = freeBuffer();
        if (buffer == nullptr) {
            connection_.dispatch(std::nullopt);  // a release, or a new size that makes fresh buffers
            continue;
        }
        buffer->update(*buffers_.front());  // the one just committed
        drawing_ = buffer;
    }
    return drawing_;
}

// A new buffer has everything stale.
ShmBuffer* WaylandSurface::freeBuffer() {
    for (auto& buffer : buffers_)
        if (!buffer->busy()) return buffer.get();
    if (buffers_.size() == mostBuffers) return nullptr;
    buffers_.push_back(std::make_unique<ShmBuffer>(connection_.shm(), size_));
    return buffers_.back().get();
}

// Once the compositor has shown the last frame, the buffer drawn into is
// committed with what changed since; every other buffer now lacks that.
void WaylandSurface::present() {
    if (frame_ != nullptr || damage_.empty() || drawing_ == nullptr) return;
    wl_surface_attach(surface_, drawing_->get(), 0, 0);
    drawing_->attached();
    drawing_->shown() = lit_;
    for (const Rect& r : damage_.bands(damageBandHeight))
        wl_surface_damage_buffer(surface_, r.x, r.y, r.width, r.height);
    for (auto& buffer : buffers_)
        if (buffer.get() != drawing_) buffer->stale().add(damage_);
    damage_.clear();
    // The most recently committed first: it has everything drawn so far, and
    // of the buffers given back the first found lacks the least.
    const auto committed =
        std::find_if(buffers_.begin(), buffers_.end(), [this](const auto& buffer) { return buffer.get() == drawing_; });
    std::rotate(buffers_.begin(), committed, committed + 1);
    drawing_ = nullptr;
    frame_ = wl_surface_frame(surface_);
    wl_callback_add_listener(frame_, &frameListener, this);
    wl_surface_commit(surface_);
    ++commits_;
}

}  // namespace display::wayland
