// One surface on the compositor with its pixels. Drawing goes straight into a
// shared-memory buffer the compositor does not hold, which is committed at
// most once per frame the compositor asks for: the program's state advances
// on every tick while the compositor gets one frame per refresh. After a
// commit, drawing goes on in a buffer the compositor has given back, once
// that one is brought up to date with the one just committed (ShmBuffer).
// A compositor gives a buffer back a little after the next one is committed;
// where that comes after the next tick, three buffers take turns.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/LitLines.h"
#include "display/wayland/DirtyRows.h"
#include "display/wayland/ShmBuffer.h"
#include "display/wayland/WaylandConnection.h"
#include "display/wayland/WaylandDecoration.h"

namespace display::wayland {

class WaylandSurface {
public:
    enum class Role {
        Overlay,     // a layer surface over everything on one output, taking the keyboard
        Fullscreen,  // an xdg-shell toplevel asked to be fullscreen
        Toplevel,    // an xdg-shell toplevel of the window's size, which it keeps
    };
    struct Spec {
        Role role = Role::Toplevel;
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

    WaylandSurface(WaylandConnection& connection, const Spec& spec);
    ~WaylandSurface();
    WaylandSurface(const WaylandSurface&) = delete;
    WaylandSurface& operator=(const WaylandSurface&) = delete;

    wl_surface* get() const { return surface_; }
    xdg_toplevel* toplevel() const { return toplevel_; }
    // A framed toplevel's frame; none for other surfaces.
    WaylandDecoration* decoration() const { return decoration_.get(); }
    wl_output* output() const { return spec_.output; }
    bool configured() const { return configured_; }
    Size size() const { return size_; }
    int scale() const { return spec_.scale; }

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
    std::unique_ptr<WaylandDecoration> decoration_;
    Size pendingSize_;
    bool configured_ = false;
    wl_callback* frame_ = nullptr;
    Size size_;
    DirtyRows damage_;  // changed since the last commit
    LitLines lit_;      // in the buffers' colours
    // Most recently committed first. Right after a commit none is drawn into
    // until a free one has been brought up to date from the first.
    std::vector<std::unique_ptr<ShmBuffer>> buffers_;
    ShmBuffer* drawing_ = nullptr;  // free and up to date
    std::uint64_t commits_ = 0;
};

}  // namespace display::wayland
