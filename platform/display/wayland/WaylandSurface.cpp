/*
 * Creates a wl_surface with its shell role and its pixels, and commits it with no buffer so that
 * the compositor sends a first configure. configure sizes the pixels and asks the window to
 * repaint. present commits at most one frame at a time and holds a frame callback until the
 * compositor has shown that frame.
 */
#include "display/wayland/WaylandSurface.h"

#include "display/Clock.h"
#include "display/wayland/WaylandTunables.h"

namespace display::wayland {

struct WaylandSurface::Events {
    static void frameDone(void* data, wl_callback* callback, std::uint32_t) {
        auto* self = static_cast<WaylandSurface*>(data);
        // Clearing frame_ lets the next present commit again.
        wl_callback_destroy(callback);
        self->frame_ = nullptr;
    }
};

namespace {
const wl_callback_listener frameListener{.done = WaylandSurface::Events::frameDone};
}  // namespace

WaylandSurface::WaylandSurface(WaylandConnection& connection, const Spec& spec)
    : connection_(connection), spec_(spec), pixels_(connection, spec.background) {
    surface_ = wl_compositor_create_surface(connection.compositor());
    // The role reports each size the compositor gives through configure.
    role_ = std::make_unique<ShellRole>(connection, surface_, spec_, [this](Size size) { configure(size); });
    role_->onClosed = [this] {
        if (onClosed) onClosed();
    };
    wl_surface_commit(surface_);
}

WaylandSurface::~WaylandSurface() {
    // The pending callback goes first so frameDone never reaches a destroyed object; the role goes
    // before the surface it was built on.
    if (frame_) wl_callback_destroy(frame_);
    role_.reset();
    wl_surface_destroy(surface_);
}

Size WaylandSurface::fallbackSize() const {
    if (spec_.role == Role::Fullscreen) {
        const Output* output = spec_.output ? connection_.outputOf(spec_.output) : nullptr;
        // A fullscreen surface with no output named, or one no longer known, takes the first
        // listed output; with no outputs it falls back to the spec's size.
        if (output == nullptr && !connection_.outputs().empty()) output = &connection_.outputs().front();
        if (output != nullptr) return output->size();
    }
    return spec_.size;
}

void WaylandSurface::configure(Size size) {
    const bool first = !configured_;
    configured_ = true;
    // A size of zero in either direction leaves the choice to the client, which uses the fallback.
    if (size.width <= 0 || size.height <= 0) size = fallbackSize();
    // The same size again after the first configure only presents; the pixels are kept.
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
    // Nothing is committed while a frame is awaited or when the pixels have nothing to attach.
    if (frame_ != nullptr || !pixels_.attachTo(surface_)) return;
    frame_ = wl_surface_frame(surface_);
    wl_callback_add_listener(frame_, &frameListener, this);
    wl_surface_commit(surface_);
    committedAt_ = monotonicMicros();
}

std::optional<std::uint64_t> WaylandSurface::nextFrame() const {
    if (frame_ == nullptr) return std::nullopt;
    // For example, a commit at 5,000,000 µs gives up waiting at 5,100,000.
    return committedAt_ + tunables::unansweredFrameMicros;
}

}  // namespace display::wayland
