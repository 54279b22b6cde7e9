#include "app/BackendChoice.h"

#include <cstdlib>
#include <stdexcept>

namespace {
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
}  // namespace

BackendEnvironment ReadBackendEnvironment() {
    return BackendEnvironment{.forced = variable("VORLANTA_BACKEND"),
                              .waylandDisplay = variable("WAYLAND_DISPLAY"),
                              .waylandSocket = variable("WAYLAND_SOCKET"),
                              .xscreensaverWindow = variable("XSCREENSAVER_WINDOW")};
}

// A host saver's window is an X window: inside one the program draws on X.
BackendChoice ChooseBackend(const BackendEnvironment& environment, bool saverMode) {
    if (environment.forced == "x11") return BackendChoice{Backend::X11, true};
    if (environment.forced == "wayland") return BackendChoice{Backend::Wayland, true};
    if (!environment.forced.empty()) {
        throw std::invalid_argument("VORLANTA_BACKEND is \"" + environment.forced + "\"; it must be x11 or wayland");
    }
    const bool wayland = !environment.waylandDisplay.empty() || !environment.waylandSocket.empty();
    if (saverMode && wayland && environment.xscreensaverWindow.empty()) return BackendChoice{Backend::Wayland, false};
    return BackendChoice{Backend::X11, false};
}
