/*
 * Turns an activation request into an xdg-activation token bound to the latest input serial and to
 * the window holding the keyboard. It keeps the request until the compositor hands out the token,
 * then asks for the window's surface to be activated and drops the request. The request's address
 * is the listener's data, so pending_ owns it until the token is done, and the destructor destroys
 * any tokens still outstanding.
 */
#include "display/wayland/WaylandActivation.h"

#include <algorithm>

namespace display::wayland {

struct WaylandActivation::Events {
    static void done(void* data, xdg_activation_token_v1*, const char* token) {
        auto* request = static_cast<Request*>(data);
        request->owner->granted(request, token);
    }
};

namespace {
const xdg_activation_token_v1_listener tokenListener{.done = WaylandActivation::Events::done};
}  // namespace

WaylandActivation::WaylandActivation(WaylandConnection& connection, SurfaceOf surfaceOf)
    : connection_(connection), surfaceOf_(std::move(surfaceOf)) {}

WaylandActivation::~WaylandActivation() {
    for (auto& request : pending_) xdg_activation_token_v1_destroy(request->token);
}

void WaylandActivation::activate(WindowId window, WindowId holder, std::uint32_t serial) {
    // Nothing is asked when the window already holds the keyboard or when no input event has come
    // yet.
    if (window == holder || serial == 0) return;
    xdg_activation_v1* activation = connection_.activation();
    wl_seat* seat = connection_.seat();
    if (activation == nullptr || seat == nullptr || surfaceOf_(window) == nullptr) return;
    // Held by pointer, so the listener's data stays put as pending_ grows.
    auto request = std::make_unique<Request>(Request{this, window, xdg_activation_v1_get_activation_token(activation)});
    xdg_activation_token_v1_add_listener(request->token, &tokenListener, request.get());
    xdg_activation_token_v1_set_serial(request->token, serial, seat);
    if (wl_surface* requester = surfaceOf_(holder)) xdg_activation_token_v1_set_surface(request->token, requester);
    xdg_activation_token_v1_commit(request->token);
    pending_.push_back(std::move(request));
}

// The window is looked up again: it may have gone while the token was made.
void WaylandActivation::granted(Request* request, const char* token) {
    if (wl_surface* surface = surfaceOf_(request->window))
        xdg_activation_v1_activate(connection_.activation(), token, surface);
    xdg_activation_token_v1_destroy(request->token);
    // Removing the request here keeps the destructor from destroying the same token again.
    std::erase_if(pending_, [&](const auto& r) { return r.get() == request; });
}

}  // namespace display::wayland
