// One surface on the compositor with its pixels: drawing goes into an image
// in memory; what changed is copied into one of two shared-memory buffers and
// committed at most once per frame the compositor asks for, so the program's
// state advances on every tick while the compositor gets one frame per refresh.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "display/wayland/DirtyRows.h"
#include "display/wayland/ShmBuffer.h"
#include "display/wayland/WaylandConnection.h"

namespace display::wayland {

class WaylandSurface {
public:
    enum class Role {
        Overlay,     // a layer surface over everything on one output, taking the keyboard
        Fullscreen,  // an xdg-shell toplevel asked to be fullscreen
        Toplevel,    // an xdg-shell toplevel of the window's size
    };
    struct Spec {
        Role role = Role::Toplevel;
        wl_output* output = nullptr;  // the overlay's output; none lets the compositor choose
        Size size;                    // the toplevel's size
        std::string title;
        Color background = 0;
    };

    WaylandSurface(WaylandConnection& connection, const Spec& spec);
    ~WaylandSurface();
    WaylandSurface(const WaylandSurface&) = delete;
    WaylandSurface& operator=(const WaylandSurface&) = delete;

    wl_surface* get() const { return surface_; }
    wl_output* output() const { return spec_.output; }
    bool configured() const { return configured_; }
    Size size() const { return Size{image_.width, image_.height}; }

    // The compositor gave the surface a new size (cleared to the background).
    std::function<void()> onResized;
    // The compositor will show it no more, or the user asked to close it.
    std::function<void()> onClosed;

    // Drawing, clipped to the surface.
    void drawLine(Point from, Point to, Color color);
    void fill(Rect area, Color color);
    void drawImage(Point to, const Image& image, Rect source, std::optional<Color> transparent);
    // Sends what changed, unless the compositor has not yet shown the last
    // frame; then the frame's callback sends it.
    void present();
    // Frames committed so far.
    std::uint64_t commits() const { return commits_; }

    struct Events;  // the listeners of the surface's role and frames

private:
    void createRole();
    void configure(Size size);
    void changed(Rect area);
    Size fallbackSize() const;
    ShmBuffer* freeBuffer();

    WaylandConnection& connection_;
    Spec spec_;
    wl_surface* surface_ = nullptr;
    zwlr_layer_surface_v1* layer_ = nullptr;
    xdg_surface* xdgSurface_ = nullptr;
    xdg_toplevel* toplevel_ = nullptr;
    Size pendingSize_;
    bool configured_ = false;
    wl_callback* frame_ = nullptr;
    Image image_;       // XRGB8888, as the buffers hold it
    DirtyRows damage_;  // changed since the last commit
    std::array<std::unique_ptr<ShmBuffer>, 2> buffers_;
    std::uint64_t commits_ = 0;
};

}  // namespace display::wayland
