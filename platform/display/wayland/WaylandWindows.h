// The program's windows on a Wayland compositor. A cover (or a window meant
// for a host saver's window, which Wayland has not) is an overlay layer
// surface on every output (the first output's shows the window, the others
// black), or where the compositor has no layer shell a fullscreen toplevel. Any other window is a toplevel of its
// own size; the compositor places it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "display/wayland/InputTarget.h"
#include "display/wayland/WaylandConnection.h"
#include "display/wayland/WaylandSurface.h"

namespace display::wayland {

class WaylandWindows {
public:
    // Writes a window's title into its frame where the program draws the frame.
    using TitleWriter = std::function<void(PixelRows rows, Rect area, std::string_view title, Color color, int scale)>;
    WaylandWindows(WaylandConnection& connection, std::function<void(const Event&)> emit, TitleWriter paintTitle);

    WindowId create(const WindowSpec& spec);
    void destroy(WindowId window);
    void show(WindowId window);
    void hide(WindowId window);
    void move(WindowId window, Rect bounds);
    Rect bounds(WindowId window) const;
    void setTitle(std::string_view title) { title_ = title; }

    // The surface that shows the window, while it is shown and configured.
    WaylandSurface* surface(WindowId window);
    // The shell's surface of the window, while it is shown: the one the
    // keyboard goes to, and the one to activate.
    wl_surface* surfaceOf(WindowId window) {
        WaylandSurface* shown = surface(window);
        return shown ? shown->shellSurface() : nullptr;
    }
    // Sends every shown window's changes.
    void present();
    // The earliest time by which a frame still awaited from the compositor
    // is given up, of those not yet past; none when no frame is awaited.
    std::optional<std::uint64_t> nextFrame() const;
    // The scale the program's windows other than covers are drawn at: how
    // many pixels a designed layout's pixel becomes.
    int toplevelScale() const;
    // The frame the program draws around the window, if it draws one; known
    // before the window is first shown.
    FrameExtents frameExtents(WindowId window) const;
    // A press on the frame the program draws: a move, or the close box.
    void pressFrame(WindowId window, Point at, std::uint32_t serial);
    // The window a surface shows, for input.
    std::optional<InputTarget> locate(wl_surface* surface) const;
    // Outputs came or went: the covers follow.
    void outputsChanged();

private:
    struct Window {
        WindowSpec spec;
        bool shown = false;
        std::unique_ptr<WaylandSurface> main;
        std::vector<std::unique_ptr<WaylandSurface>> others;  // a cover's black surfaces on the other outputs
        bool cover() const { return spec.kind == WindowKind::Cover || spec.kind == WindowKind::Hosted; }
    };
    Window* find(WindowId window);
    const Window* find(WindowId window) const;
    void createSurfaces(WindowId id, Window& window);
    std::unique_ptr<WaylandSurface> makeSurface(WindowId id, const Window& window, WaylandSurface::Role role,
                                                wl_output* output, bool showsWindow);
    void followOutputs(WindowId id, Window& window);

    WaylandConnection& connection_;
    std::function<void(const Event&)> emit_;
    TitleWriter paintTitle_;
    std::map<WindowId, Window> windows_;
    WindowId nextId_ = 1;
    std::string title_;
};

}  // namespace display::wayland
