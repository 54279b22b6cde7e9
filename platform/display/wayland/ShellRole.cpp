/*
 * Gives a surface its shell role on construction and destroys it in reverse order on destruction.
 * An overlay becomes a layer surface. Any other role becomes an xdg toplevel, which sits on a
 * surface made here when the window is framed. The listeners ack each configure and pass a size
 * on. A layer surface's size comes with its configure, while a toplevel's is kept in pendingSize_
 * at the toplevel configure and handed over at the xdg surface configure that follows it. Both
 * close events reach onClosed.
 */
#include "display/wayland/ShellRole.h"

namespace display::wayland {

struct ShellRole::Events {
    static void layerConfigure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial, std::uint32_t width,
                               std::uint32_t height) {
        // Acked before the size is handed on, so that any commit made in answer follows the ack,
        // as the protocol requires.
        zwlr_layer_surface_v1_ack_configure(layer, serial);
        static_cast<ShellRole*>(data)->configured_(Size{static_cast<int>(width), static_cast<int>(height)});
    }
    static void closed(void* data) {
        auto* self = static_cast<ShellRole*>(data);
        if (self->onClosed) self->onClosed();
    }
    static void layerClosed(void* data, zwlr_layer_surface_v1*) { closed(data); }
    static void xdgConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
        xdg_surface_ack_configure(surface, serial);
        auto* self = static_cast<ShellRole*>(data);
        // This is the size kept by toplevelConfigure, which changes only for a fullscreen
        // toplevel. The frame then learns that the configure sequence is complete.
        self->configured_(self->pendingSize_);
        if (self->decoration_) self->decoration_->configured();
    }
    // A size of 0 leaves it to the surface: the window's own, or for a
    // fullscreen surface its output's. A dialog keeps its own size.
    static void toplevelConfigure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height,
                                  wl_array* states) {
        auto* self = static_cast<ShellRole*>(data);
        if (self->decoration_)
            self->decoration_->configure(has(states, XDG_TOPLEVEL_STATE_ACTIVATED),
                                         has(states, XDG_TOPLEVEL_STATE_MAXIMIZED));
        // A window or dialog keeps its fixed size, so the compositor's suggestion is dropped. A
        // fullscreen toplevel takes its output's size, such as 1920 by 1080, but only when both
        // values are positive.
        if (width > 0 && height > 0 && self->spec_.role == SurfaceRole::Fullscreen)
            self->pendingSize_ = Size{width, height};
    }
    static bool has(wl_array* states, std::uint32_t wanted) {
        // The array holds 32-bit state values, and its size is in bytes, so 8 bytes means two
        // states.
        const auto* state = static_cast<const std::uint32_t*>(states->data);
        for (std::size_t i = 0; i < states->size / sizeof(std::uint32_t); ++i)
            if (state[i] == wanted) return true;
        return false;
    }
    static void toplevelClose(void* data, xdg_toplevel*) { closed(data); }
};

namespace {
const zwlr_layer_surface_v1_listener layerListener{.configure = ShellRole::Events::layerConfigure,
                                                   .closed = ShellRole::Events::layerClosed};
const xdg_surface_listener xdgSurfaceListener{.configure = ShellRole::Events::xdgConfigure};
const xdg_toplevel_listener toplevelListener{.configure = ShellRole::Events::toplevelConfigure,
                                             .close = ShellRole::Events::toplevelClose,
                                             .configure_bounds = nullptr,
                                             .wm_capabilities = nullptr};
}  // namespace

ShellRole::ShellRole(WaylandConnection& connection, wl_surface* surface, const SurfaceSpec& spec, Configured configured)
    : connection_(connection), spec_(spec), configured_(std::move(configured)), shellSurface_(surface) {
    // An overlay gets only layer_. A toplevel gets xdgSurface_ and toplevel_, a framed one also
    // gets content_, and a framed non-fullscreen one also gets decoration_.
    if (spec.role == SurfaceRole::Overlay) createOverlay(surface);
    else createToplevel(surface);
}

ShellRole::~ShellRole() {
    // The frame is destroyed before the toplevel and xdg surface it was given, and the toplevel
    // goes before its xdg surface.
    decoration_.reset();
    if (toplevel_) xdg_toplevel_destroy(toplevel_);
    if (xdgSurface_) xdg_surface_destroy(xdgSurface_);
    if (layer_) zwlr_layer_surface_v1_destroy(layer_);
    // Only a framed toplevel has content_, and only then is shellSurface_ a surface made here.
    // Otherwise it is the caller's surface and is left alone.
    if (content_) {
        wl_subsurface_destroy(content_);
        wl_surface_destroy(shellSurface_);
    }
}

// Anchored to every edge with a size of 0, the overlay takes its output's
// size; an exclusive zone of -1 puts it over panels rather than beside them.
void ShellRole::createOverlay(wl_surface* surface) {
    layer_ =
        zwlr_layer_shell_v1_get_layer_surface(connection_.layerShell(), surface, spec_.output,
                                              ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, connection_.identity().appId.c_str());
    zwlr_layer_surface_v1_add_listener(layer_, &layerListener, this);
    zwlr_layer_surface_v1_set_anchor(layer_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                                 ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT |
                                                 ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    zwlr_layer_surface_v1_set_size(layer_, 0, 0);
    zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);
    zwlr_layer_surface_v1_set_keyboard_interactivity(layer_, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
}

// A framed window's surface goes on a toplevel's surface of its own, in
// front of it; it commits on its own, paced by its frames as any window's.
void ShellRole::holdInOwnSurface(wl_surface* surface) {
    shellSurface_ = wl_compositor_create_surface(connection_.compositor());
    content_ = wl_subcompositor_get_subsurface(connection_.subcompositor(), surface, shellSurface_);
    // Desynchronised, the child's commits show at once instead of waiting for the parent's next
    // commit.
    wl_subsurface_set_desync(content_);
}

void ShellRole::createToplevel(wl_surface* surface) {
    // This has to come first, since the xdg surface below is made on shellSurface_.
    if (spec_.framed) holdInOwnSurface(surface);
    xdgSurface_ = xdg_wm_base_get_xdg_surface(connection_.wmBase(), shellSurface_);
    xdg_surface_add_listener(xdgSurface_, &xdgSurfaceListener, this);
    toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
    xdg_toplevel_add_listener(toplevel_, &toplevelListener, this);
    xdg_toplevel_set_app_id(toplevel_, connection_.identity().appId.c_str());
    xdg_toplevel_set_title(toplevel_, spec_.title.c_str());
    if (spec_.role == SurfaceRole::Fullscreen) {
        xdg_toplevel_set_fullscreen(toplevel_, spec_.output);
        return;
    }
    // Sizes go to the shell in points. For example, 800 by 600 pixels at scale 2 become 400 by
    // 300, and integer division drops any odd pixel.
    const Size points{spec_.size.width / spec_.scale, spec_.size.height / spec_.scale};
    wl_surface_set_buffer_scale(surface, spec_.scale);
    // Equal minimum and maximum sizes ask the compositor to keep the window at that size.
    xdg_toplevel_set_min_size(toplevel_, points.width, points.height);
    xdg_toplevel_set_max_size(toplevel_, points.width, points.height);
    if (spec_.parent) xdg_toplevel_set_parent(toplevel_, spec_.parent);
    if (spec_.framed) {
        decoration_ = std::make_unique<WaylandDecoration>(connection_, shellSurface_, content_, xdgSurface_, toplevel_,
                                                          points, spec_.scale, spec_.paintTitle);
        // This commit carries no buffer, which prompts the compositor's first configure.
        wl_surface_commit(shellSurface_);
    }
}

}  // namespace display::wayland
