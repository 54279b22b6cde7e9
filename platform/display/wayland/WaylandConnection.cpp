/*
 * Connects to the compositor, binds the globals the registry announces and keeps a list of the
 * outputs with their position, mode and scale. The constructor adds the registry listener and runs
 * two roundtrips: global() binds each interface and adds each output with its listener, and the
 * second roundtrip receives those outputs' descriptions. OutputEvents and globalRemove keep the
 * list current and call onOutputsChanged. Every library call that reports failure goes through
 * check() to lost(), which ends the process. dispatch() waits for events and follows the library's
 * prepare, read or cancel, then dispatch order.
 */
#include "display/wayland/WaylandConnection.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "display/Clock.h"
#include "display/Wakeup.h"

namespace display::wayland {

namespace {

// Answering each ping with its own serial shows the compositor that the client still handles
// events.
void wmBasePing(void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }
const xdg_wm_base_listener wmBaseListener{.ping = wmBasePing};

}  // namespace

struct WaylandConnection::OutputEvents {
    // Maps a proxy back to its entry in outputs_, or null when the output is no longer listed; the
    // const_cast lets the listeners write to the entry that outputOf finds.
    static Output* find(void* data, wl_output* output) {
        return const_cast<Output*>(static_cast<WaylandConnection*>(data)->outputOf(output));
    }
    static void geometry(void* data, wl_output* output, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t,
                         std::int32_t, const char*, const char*, std::int32_t) {
        // Only the position is kept; the physical size, subpixel layout, make, model and transform
        // are ignored.
        if (Output* o = find(data, output)) o->position = Point{x, y};
    }
    static void mode(void* data, wl_output* output, std::uint32_t flags, std::int32_t width, std::int32_t height,
                     std::int32_t refresh) {
        // Of all the modes an output lists, only the current one is recorded.
        if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
        if (Output* o = find(data, output)) {
            o->mode = Size{width, height};
            o->refreshMilliHz = refresh;
        }
    }
    // Told once the output is first described and after every change to it.
    static void done(void* data, wl_output*) {
        auto* self = static_cast<WaylandConnection*>(data);
        // Runs once for each output's done, so a change to three outputs calls the callback three
        // times.
        if (self->onOutputsChanged) self->onOutputsChanged();
    }
    static void scale(void* data, wl_output* output, std::int32_t factor) {
        // Clamped so that Output::size never divides by zero: a factor of 0 is stored as 1.
        if (Output* o = find(data, output)) o->scale = std::max(factor, 1);
    }
};
namespace {
// Outputs are bound at version 2 at most, so the name and description events, which are newer,
// never arrive.
const wl_output_listener outputListener{.geometry = WaylandConnection::OutputEvents::geometry,
                                        .mode = WaylandConnection::OutputEvents::mode,
                                        .done = WaylandConnection::OutputEvents::done,
                                        .scale = WaylandConnection::OutputEvents::scale,
                                        .name = nullptr,
                                        .description = nullptr};

}  // namespace

WaylandConnection::WaylandConnection(const ProgramIdentity& identity) : identity_(identity) {
    // With no name, the library takes the socket from the environment.
    display_ = wl_display_connect(nullptr);
    if (display_ == nullptr) {
        const char* name = std::getenv("WAYLAND_DISPLAY");
        // The message names $WAYLAND_DISPLAY, or shows empty quotes when it is unset.
        throw std::runtime_error("cannot connect to the Wayland display \"" + std::string(name ? name : "") + "\"");
    }
    static const wl_registry_listener listener{.global = global, .global_remove = globalRemove};
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &listener, this);
    roundtrip();  // the globals
    roundtrip();  // the outputs' modes
    // The compositor and shared memory are both required, and so is at least one of the two
    // shells.
    if (compositor_ == nullptr || shm_ == nullptr || (layerShell_ == nullptr && wmBase_ == nullptr)) {
        wl_display_disconnect(display_);
        throw std::runtime_error("the Wayland compositor offers neither the layer shell nor xdg-shell");
    }
}

// Each proxy is destroyed before the registry, and the display is disconnected last because every
// proxy belongs to it.
WaylandConnection::~WaylandConnection() {
    for (Output& o : outputs_) wl_output_destroy(o.output);
    if (layerShell_) zwlr_layer_shell_v1_destroy(layerShell_);
    if (wmBase_) xdg_wm_base_destroy(wmBase_);
    if (decorationManager_) zxdg_decoration_manager_v1_destroy(decorationManager_);
    if (subcompositor_) wl_subcompositor_destroy(subcompositor_);
    if (activation_) xdg_activation_v1_destroy(activation_);
    if (bell_) xdg_system_bell_v1_destroy(bell_);
    if (dataDeviceManager_) wl_data_device_manager_destroy(dataDeviceManager_);
    if (seat_) wl_seat_destroy(seat_);
    if (shm_) wl_shm_destroy(shm_);
    if (compositor_) wl_compositor_destroy(compositor_);
    wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
}

void WaylandConnection::global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                               std::uint32_t version) {
    auto* self = static_cast<WaylandConnection*>(data);
    // Binds at the lower of the announced version and the highest this code handles; a compositor
    // announcing wl_compositor 6 is bound at 4.
    auto bind = [&](const wl_interface* wanted, std::uint32_t highest) {
        return wl_registry_bind(registry, name, wanted, std::min(version, highest));
    };
    const std::string_view what(interface);
    if (what == wl_compositor_interface.name) {
        self->compositor_ = static_cast<wl_compositor*>(bind(&wl_compositor_interface, 4));
    } else if (what == wl_shm_interface.name) {
        self->shm_ = static_cast<wl_shm*>(bind(&wl_shm_interface, 1));
    } else if (what == wl_seat_interface.name && self->seatName_ == 0) {
        self->seatName_ = name;
        self->seatVersion_ = std::min(version, 5u);
    } else if (what == wl_data_device_manager_interface.name) {
        self->dataDeviceManager_ = static_cast<wl_data_device_manager*>(bind(&wl_data_device_manager_interface, 3));
    } else if (what == zwlr_layer_shell_v1_interface.name) {
        self->layerShell_ = static_cast<zwlr_layer_shell_v1*>(bind(&zwlr_layer_shell_v1_interface, 4));
    } else if (what == xdg_wm_base_interface.name) {
        self->wmBase_ = static_cast<xdg_wm_base*>(bind(&xdg_wm_base_interface, 2));
        // The ping handler needs no state, so its data is null.
        xdg_wm_base_add_listener(self->wmBase_, &wmBaseListener, nullptr);
    } else if (what == zxdg_decoration_manager_v1_interface.name) {
        self->decorationManager_ =
            static_cast<zxdg_decoration_manager_v1*>(bind(&zxdg_decoration_manager_v1_interface, 1));
    } else if (what == xdg_activation_v1_interface.name) {
        self->activation_ = static_cast<xdg_activation_v1*>(bind(&xdg_activation_v1_interface, 1));
    } else if (what == xdg_system_bell_v1_interface.name) {
        self->bell_ = static_cast<xdg_system_bell_v1*>(bind(&xdg_system_bell_v1_interface, 1));
    } else if (what == wl_subcompositor_interface.name) {
        self->subcompositor_ = static_cast<wl_subcompositor*>(bind(&wl_subcompositor_interface, 1));
    } else if (what == wl_output_interface.name) {
        self->addOutput(registry, name, version);
    }
}

void WaylandConnection::addOutput(wl_registry* registry, std::uint32_t name, std::uint32_t version) {
    Output output;
    output.name = name;
    output.output =
        static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, std::min(version, 2u)));
    // find() looks the entry up by its proxy, so the entry is listed before the listener can
    // deliver any event.
    outputs_.push_back(output);
    wl_output_add_listener(output.output, &outputListener, this);
}

// Removals of names that are not outputs are ignored here.
void WaylandConnection::globalRemove(void* data, wl_registry*, std::uint32_t name) {
    auto* self = static_cast<WaylandConnection*>(data);
    auto it =
        std::find_if(self->outputs_.begin(), self->outputs_.end(), [&](const Output& o) { return o.name == name; });
    if (it == self->outputs_.end()) return;
    wl_output_destroy(it->output);
    self->outputs_.erase(it);
    if (self->onOutputsChanged) self->onOutputsChanged();
}

wl_seat* WaylandConnection::seat() {
    // Binds once, on the first call; later calls return the same proxy.
    if (seat_ == nullptr && seatName_ != 0) {
        seat_ = static_cast<wl_seat*>(wl_registry_bind(registry_, seatName_, &wl_seat_interface, seatVersion_));
    }
    return seat_;
}

const Output* WaylandConnection::outputOf(wl_output* output) const {
    auto it = std::find_if(outputs_.begin(), outputs_.end(), [&](const Output& o) { return o.output == output; });
    return it == outputs_.end() ? nullptr : &*it;
}

void WaylandConnection::lost() const {
    const int error = wl_display_get_error(display_);
    std::string message = identity_.name + ": lost the connection to the Wayland compositor";
    // EPIPE and ECONNRESET mean the compositor closed the connection, so no reason is added for
    // them.
    if (error != 0 && error != EPIPE && error != ECONNRESET) message += std::string(" (") + std::strerror(error) + ")";
    message += '\n';
    [[maybe_unused]] auto written = write(STDERR_FILENO, message.data(), message.size());
    // _exit runs no destructors or atexit handlers, and the result of write is ignored.
    _exit(1);
}

// A full socket is waited out: the compositor reads it as fast as it draws.
void WaylandConnection::flush() {
    // A failed flush with EAGAIN means the socket buffer is full: wait without a timeout until it
    // is writable, retrying after EINTR.
    while (wl_display_flush(display_) < 0) {
        if (errno != EAGAIN) lost();
        pollfd out{wl_display_get_fd(display_), POLLOUT, 0};
        if (poll(&out, 1, -1) < 0 && errno != EINTR) lost();
    }
}

void WaylandConnection::roundtrip() { check(wl_display_roundtrip(display_)); }

bool WaylandConnection::dispatch(std::optional<std::int64_t> deadlineNanos, int readable) {
    while (wl_display_prepare_read(display_) != 0) check(wl_display_dispatch_pending(display_));
    // Requests are sent before the wait, so the answers can arrive during it.
    flush();
    // A termination signal's handler writes to the wakeup pipe, which ends the wait.
    pollfd watched[] = {
        {wl_display_get_fd(display_), POLLIN, 0}, {wakeupDescriptor(), POLLIN, 0}, {readable, POLLIN, 0}};
    timespec timeout{};
    // The absolute deadline becomes a relative timeout; one already past is clamped to 0, so ppoll
    // returns at once. A deadline 5 ms ahead gives a 5 ms timeout.
    if (deadlineNanos) timeout = durationOf(std::max<std::int64_t>(0, *deadlineNanos - monotonicNanos()));
    // poll skips a negative descriptor, so readable = -1 watches nothing.
    const int ready = ppoll(watched, 3, deadlineNanos ? &timeout : nullptr, nullptr);
    // A prepared read has to be followed by either a read or a cancel; the events are read only
    // when the display's socket is ready or has failed.
    if (ready > 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        check(wl_display_read_events(display_));
    } else {
        wl_display_cancel_read(display_);
    }
    // Handles whatever the read queued, and anything queued before it.
    check(wl_display_dispatch_pending(display_));
    // False only when the wakeup pipe became readable; a timeout or the caller's descriptor gives
    // true.
    return (watched[1].revents & POLLIN) == 0;
}

}  // namespace display::wayland
