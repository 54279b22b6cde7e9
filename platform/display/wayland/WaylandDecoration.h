// The frame around a dialog's toplevel. The toplevel's own surface is the
// window as the shell knows it, and the window's content is a subsurface of
// it. Where the compositor offers to frame windows itself it is asked to, and
// the toplevel's surface lies under the content, as large. Elsewhere, where
// it declines, or where it frames the window but maximises it although its
// size is fixed, as a kiosk that shows each window alone and draws no frame
// does, the program draws a classic frame on the toplevel's surface, with the
// content inside it: the whole framed window lies where the compositor
// places the toplevel, so that a compositor that puts it in a corner of the
// screen shows the frame too.
#pragma once

#include "display/wayland/ClassicFrame.h"
#include "display/wayland/SurfaceBuffers.h"
#include "display/wayland/WaylandConnection.h"

namespace display::wayland {

class WaylandDecoration {
public:
    // `surface` is the toplevel's, `content` the window's subsurface on it.
    WaylandDecoration(WaylandConnection& connection, wl_surface* surface, wl_subsurface* content,
                      xdg_surface* xdgSurface, xdg_toplevel* toplevel, Size client, int scale, TitlePainter title);
    ~WaylandDecoration();
    WaylandDecoration(const WaylandDecoration&) = delete;
    WaylandDecoration& operator=(const WaylandDecoration&) = delete;

    // What the program's own frame adds on each side; none while the
    // compositor frames the window.
    FrameExtents extents() const;
    // The toplevel's surface: the program's frame where it draws one.
    wl_surface* frameSurface() const { return surface_; }
    // What a toplevel configure tells: whether the window holds the keyboard
    // (the caption shows it), and whether it is maximised.
    void configure(bool active, bool maximized);
    // The configure is acknowledged: what changed is shown.
    void configured();
    // What a press at `at` (frame pixels) on the program's frame does: a
    // move of the window by the compositor, or true for a close.
    bool press(Point at, std::uint32_t serial);

    struct Events;  // the decoration's listener

private:
    void drawOwnFrame();
    void paint();

    WaylandConnection& connection_;
    wl_surface* surface_;
    wl_subsurface* content_;
    xdg_surface* xdgSurface_;
    xdg_toplevel* toplevel_;
    Size client_;  // in points
    int scale_;    // the window's pixels per point, at which the frame is drawn too
    TitlePainter title_;
    zxdg_toplevel_decoration_v1* decoration_ = nullptr;
    SurfaceBuffers pixels_;
    bool ownFrame_ = false;
    bool active_ = true;
    bool changed_ = true;  // since the toplevel's surface was last committed
};

}  // namespace display::wayland
