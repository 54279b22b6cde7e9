// The connection to the Wayland compositor: the globals the backend binds,
// the outputs, and the wait for the next events.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "display/Display.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-activation-v1-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"
#include "xdg-system-bell-v1-client-protocol.h"

namespace display::wayland {

struct Output {
    wl_output* output = nullptr;
    std::uint32_t name = 0;  // the registry's
    Point position;          // in the compositor's space
    Size mode;               // pixels of the current mode
    int scale = 1;
    int refreshMilliHz = 0;
    Size size() const { return Size{mode.width / scale, mode.height / scale}; }
};

class WaylandConnection {
public:
    // Connects to $WAYLAND_DISPLAY (or $WAYLAND_SOCKET); throws
    // std::runtime_error when it cannot or the compositor lacks what the
    // program needs.
    explicit WaylandConnection(const ProgramIdentity& identity);
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    wl_display* get() const { return display_; }
    const ProgramIdentity& identity() const { return identity_; }
    wl_compositor* compositor() const { return compositor_; }
    wl_shm* shm() const { return shm_; }
    // The seat, bound on first use so that its first events reach the
    // listener its user adds at once; none when the compositor has none.
    wl_seat* seat();
    // None when the compositor has no clipboard.
    wl_data_device_manager* dataDeviceManager() const { return dataDeviceManager_; }
    zwlr_layer_shell_v1* layerShell() const { return layerShell_; }
    xdg_wm_base* wmBase() const { return wmBase_; }
    // Where the compositor frames windows itself on request; none elsewhere.
    zxdg_decoration_manager_v1* decorationManager() const { return decorationManager_; }
    wl_subcompositor* subcompositor() const { return subcompositor_; }
    // Where a client may ask for one of its windows to get the keyboard.
    xdg_activation_v1* activation() const { return activation_; }
    // The desktop's bell, where the compositor offers one.
    xdg_system_bell_v1* bell() const { return bell_; }
    const std::vector<Output>& outputs() const { return outputs_; }
    const Output* outputOf(wl_output* output) const;

    // Called after an output came, went or changed its mode.
    std::function<void()> onOutputsChanged;

    // Sends what waits to be sent; a compositor gone ends the program.
    void flush();
    // Sends everything and handles the compositor's answers to it.
    void roundtrip();
    // Reads and handles whatever has come, waiting for it until the deadline
    // on the monotonic clock (nanoseconds; none: no limit) or until the
    // caller's descriptor `readable` (-1: none) can be read. A termination
    // signal (SIGTERM, SIGINT, SIGHUP) ends the wait too: false then.
    bool dispatch(std::optional<std::int64_t> deadlineNanos, int readable = -1);

    // Ends the program with a message on standard error, exit code 1.
    [[noreturn]] void lost() const;

    struct OutputEvents;  // the outputs' listener

private:
    ProgramIdentity identity_;
    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
    static void globalRemove(void* data, wl_registry* registry, std::uint32_t name);
    void addOutput(wl_registry* registry, std::uint32_t name, std::uint32_t version);
    void check(int result) const {
        if (result < 0) lost();
    }

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    wl_seat* seat_ = nullptr;
    std::uint32_t seatName_ = 0;  // the registry's, 0 for none
    std::uint32_t seatVersion_ = 0;
    wl_data_device_manager* dataDeviceManager_ = nullptr;
    zwlr_layer_shell_v1* layerShell_ = nullptr;
    xdg_wm_base* wmBase_ = nullptr;
    zxdg_decoration_manager_v1* decorationManager_ = nullptr;
    wl_subcompositor* subcompositor_ = nullptr;
    xdg_activation_v1* activation_ = nullptr;
    xdg_system_bell_v1* bell_ = nullptr;
    std::vector<Output> outputs_;
};

}  // namespace display::wayland
