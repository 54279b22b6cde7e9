// The frame around a dialog's toplevel. Where the compositor offers to frame
// windows itself it is asked to; elsewhere, or where it declines, the program
// draws a classic frame on a surface of its own beneath the window's, which
// reaches out around it, and the window's geometry takes the frame in.
#pragma once

#include <optional>

#include "display/wayland/ClassicFrame.h"
#include "display/wayland/SurfaceBuffers.h"
#include "display/wayland/WaylandConnection.h"

namespace display::wayland {

class WaylandDecoration {
public:
    WaylandDecoration(WaylandConnection& connection, wl_surface* surface, xdg_surface* xdgSurface,
                      xdg_toplevel* toplevel, Size client, int scale, TitlePainter title);
    ~WaylandDecoration();
    WaylandDecoration(const WaylandDecoration&) = delete;
    WaylandDecoration& operator=(const WaylandDecoration&) = delete;

    // What the program's own frame adds on each side; none while the
    // compositor frames the window.
    FrameExtents extents() const;
    // The surface the program's frame is drawn on, if it draws one.
    wl_surface* frameSurface() const { return frameSurface_; }
    // The window's own surface holds the keyboard or not: the caption shows it.
    void setActive(bool active);
    // What a press at `at` (frame pixels) on the program's frame does: a
    // move of the window by the compositor, or true for a close.
    bool press(Point at, std::uint32_t serial);

    struct Events;  // the decoration's listener

private:
    void drawFrame();
    void paint();

    WaylandConnection& connection_;
    wl_surface* surface_;
    xdg_surface* xdgSurface_;
    xdg_toplevel* toplevel_;
    Size client_;  // in points
    int scale_;    // the window's pixels per point, at which the frame is drawn too
    TitlePainter title_;
    zxdg_toplevel_decoration_v1* decoration_ = nullptr;
    wl_surface* frameSurface_ = nullptr;
    wl_subsurface* subsurface_ = nullptr;
    std::optional<SurfaceBuffers> pixels_;  // once the program draws the frame
    bool active_ = true;
};

}  // namespace display::wayland
