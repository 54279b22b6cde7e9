// One surface on the compositor with its pixels. Drawing goes straight into a
// shared-memory buffer the compositor does not hold, which is committed at
// most once per frame the compositor asks for: the program's state advances
// on every tick while the compositor gets one frame per refresh. After a
// commit, drawing goes on in a buffer the compositor has given back, once the
// pixels drawn since that one was last shown are copied in from the one just
// committed. A compositor that keeps the buffer it shows and the one before
// until its next frame makes three take turns.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    Size size() const { return size_; }

    // The compositor gave the surface a new size (cleared to the background).
    std::function<void()> onResized;
    // The compositor will show it no more, or the user asked to close it.
    std::function<void()> onClosed;

    // Drawing, clipped to the surface.
    void drawLine(Point from, Point to, Color color);
    void fill(Rect area, Color color);
    void drawImage(Point to, const Image& image, Rect source, std::optional<Color> transparent);
    // Lets `draw` draw into the buffer's XRGB8888 pixels; it returns the part it drew on.
    void paint(const std::function<Rect(PixelRows)>& draw);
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
    ShmBuffer* target();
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
    Size size_;
    DirtyRows damage_;  // changed since the last commit
    // Most recently committed first. Right after a commit none is drawn into
    // until a free one has been brought up to date from the first.
    std::vector<std::unique_ptr<ShmBuffer>> buffers_;
    ShmBuffer* drawing_ = nullptr;  // free and up to date
    std::uint64_t commits_ = 0;
};

}  // namespace display::wayland
