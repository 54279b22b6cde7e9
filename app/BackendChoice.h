// Which display backend the program runs on, from its environment, as
// toolkits choose: Wayland where a Wayland display is named, else X11.
#pragma once

#include <string>

enum class Backend { X11, Wayland };

// The environment variables the choice depends on; unset reads as empty.
struct BackendEnvironment {
    std::string forced = {};              // $VORLANTA_BACKEND: "x11", "wayland" or empty
    std::string waylandDisplay = {};      // $WAYLAND_DISPLAY
    std::string waylandSocket = {};       // $WAYLAND_SOCKET
    std::string xscreensaverWindow = {};  // $XSCREENSAVER_WINDOW: a host saver's window on X
};

struct BackendChoice {
    Backend backend = Backend::X11;
    // Forced by $VORLANTA_BACKEND: no falling back to X11 when Wayland fails.
    bool forced = false;
    bool operator==(const BackendChoice&) const = default;
};

BackendEnvironment ReadBackendEnvironment();

// Throws std::invalid_argument for a
// $VORLANTA_BACKEND it does not know.
BackendChoice ChooseBackend(const BackendEnvironment& environment, bool saverMode);
