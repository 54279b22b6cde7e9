// What a surface is to the compositor's shell: an overlay layer surface on
// one output, or an xdg-shell toplevel (fullscreen, or of the window's size
// with the frame a dialog has; a framed window's surface is then a
// subsurface of the toplevel's, see WaylandDecoration). It answers the
// shell's configures and tells the size the compositor gave, and that the
// compositor closed the surface.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "display/wayland/WaylandConnection.h"
#include "display/wayland/WaylandDecoration.h"

namespace display::wayland {

enum class SurfaceRole {
    Overlay,     // a layer surface over everything on one output, taking the keyboard
    Fullscreen,  // an xdg-shell toplevel asked to be fullscreen
    Toplevel,    // an xdg-shell toplevel of the window's size, which it keeps
};

struct SurfaceSpec {
    SurfaceRole role = SurfaceRole::Toplevel;
    wl_output* output = nullptr;  // the overlay's output; none lets the compositor choose
    Size size;                    // the toplevel's size, in pixels
    // A toplevel's pixels per point of the compositor's space: its
    // buffers are drawn at that scale, its sizes told in points.
    int scale = 1;
    std::string title;
    Color background = 0;
    // A toplevel's: a frame with its title, and the toplevel it belongs to.
    bool framed = false;
    TitlePainter paintTitle;
    xdg_toplevel* parent = nullptr;
};

class ShellRole {
public:
    // Called with the size the compositor gave; a size of 0 leaves it to the surface.
    using Configured = std::function<void(Size)>;
    ShellRole(WaylandConnection& connection, wl_surface* surface, const SurfaceSpec& spec, Configured configured);
    ~ShellRole();
    ShellRole(const ShellRole&) = delete;
    ShellRole& operator=(const ShellRole&) = delete;

    xdg_toplevel* toplevel() const { return toplevel_; }
    // The surface the shell knows the window by: it takes the keyboard and
    // is the one to activate.
    wl_surface* shellSurface() const { return shellSurface_; }
    // A framed toplevel's frame; none for other surfaces.
    WaylandDecoration* decoration() const { return decoration_.get(); }

    // The compositor will show it no more, or the user asked to close it.
    std::function<void()> onClosed;

    struct Events;  // the listeners of the layer surface and the toplevel

private:
    void createOverlay(wl_surface* surface);
    void createToplevel(wl_surface* surface);
    void holdInOwnSurface(wl_surface* surface);

    WaylandConnection& connection_;
    SurfaceSpec spec_;
    Configured configured_;
    wl_surface* shellSurface_;
    wl_subsurface* content_ = nullptr;  // a framed window's surface on the toplevel's
    zwlr_layer_surface_v1* layer_ = nullptr;
    xdg_surface* xdgSurface_ = nullptr;
    xdg_toplevel* toplevel_ = nullptr;
    std::unique_ptr<WaylandDecoration> decoration_;
    Size pendingSize_;  // told by the toplevel's configure, taken at the xdg surface's
};

}  // namespace display::wayland
