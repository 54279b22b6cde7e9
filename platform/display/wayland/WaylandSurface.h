// One surface on the compositor with its pixels (SurfaceBuffers), which are
// committed at most once per frame the compositor asks for: the program's
// state advances on every tick while the compositor gets one frame per refresh.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "display/wayland/ShellRole.h"
#include "display/wayland/SurfaceBuffers.h"
#include "display/wayland/WaylandConnection.h"

namespace display::wayland {

class WaylandSurface {
public:
    using Role = SurfaceRole;
    using Spec = SurfaceSpec;

    WaylandSurface(WaylandConnection& connection, const Spec& spec);
    ~WaylandSurface();
    WaylandSurface(const WaylandSurface&) = delete;
    WaylandSurface& operator=(const WaylandSurface&) = delete;

    wl_surface* get() const { return surface_; }
    // The surface the compositor's shell knows the window by: this one, or
    // for a framed window the toplevel's that holds it (ShellRole).
    wl_surface* shellSurface() const { return role_->shellSurface(); }
    xdg_toplevel* toplevel() const { return role_->toplevel(); }
    // A framed toplevel's frame; none for other surfaces.
    WaylandDecoration* decoration() const { return role_->decoration(); }
    wl_output* output() const { return spec_.output; }
    bool configured() const { return configured_; }
    Size size() const { return pixels_.size(); }
    int scale() const { return spec_.scale; }
    Role role() const { return spec_.role; }

    // The compositor gave the surface a new size (cleared to the background).
    std::function<void()> onResized;
    // The compositor will show it no more, or the user asked to close it.
    std::function<void()> onClosed;

    // What is drawn on it, once the compositor has given it a size.
    SurfaceBuffers& pixels() { return pixels_; }
    // Sends what changed, unless the compositor has not yet shown the last
    // frame; then the next present after the frame's callback sends it.
    void present();
    // While the compositor has not yet shown the last frame: by when a wait
    // for its word should end at the latest.
    std::optional<std::uint64_t> nextFrame() const;

    struct Events;  // the frame callback's listener

private:
    void configure(Size size);
    Size fallbackSize() const;

    WaylandConnection& connection_;
    Spec spec_;
    wl_surface* surface_ = nullptr;
    std::unique_ptr<ShellRole> role_;
    bool configured_ = false;
    wl_callback* frame_ = nullptr;
    std::uint64_t committedAt_ = 0;  // of the frame awaited
    SurfaceBuffers pixels_;
};

}  // namespace display::wayland
