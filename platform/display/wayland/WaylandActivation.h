// Asks the compositor to give one of the program's windows the keyboard, as
// the program does on X when a click lands on a window that a box holds
// disabled. The request carries a token made for the latest input event;
// the compositor grants it or not by its own rules (sway, by default, only
// marks the window urgent).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "display/Display.h"
#include "display/wayland/WaylandConnection.h"

namespace display::wayland {

class WaylandActivation {
public:
    // The surface that shows a window now, if one does.
    using SurfaceOf = std::function<wl_surface*(WindowId)>;
    WaylandActivation(WaylandConnection& connection, SurfaceOf surfaceOf);
    ~WaylandActivation();
    WaylandActivation(const WaylandActivation&) = delete;
    WaylandActivation& operator=(const WaylandActivation&) = delete;

    // The compositor gives the keyboard to whom it decides: the program asks,
    // for the input event it answers (none before the first). `holder` holds
    // the keyboard now (0: none of ours); `serial` is the latest input event's.
    void activate(WindowId window, WindowId holder, std::uint32_t serial);

    struct Events;  // the tokens' listener

private:
    struct Request {
        WaylandActivation* owner;
        WindowId window;
        xdg_activation_token_v1* token;
    };
    void granted(Request* request, const char* token);

    WaylandConnection& connection_;
    SurfaceOf surfaceOf_;
    std::vector<std::unique_ptr<Request>> pending_;
};

}  // namespace display::wayland
