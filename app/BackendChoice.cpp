/*
 * Reads the environment variables the backend choice depends on and picks X11 or Wayland from
 * them. A forced value wins but must be exactly "x11" or "wayland"; otherwise a named Wayland
 * display or socket picks Wayland, unless the saver runs inside a host saver's X window.
 */
#include "app/BackendChoice.h"

#include <cstdlib>
#include <stdexcept>

#include "app/HostSaver.h"

namespace {
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one read alike, so both leave the choice to the other
    // variables.
    return value ? value : "";
}
}  // namespace

BackendEnvironment ReadBackendEnvironment() {
    return BackendEnvironment{.forced = variable("VORLANTA_BACKEND"),
                              .waylandDisplay = variable("WAYLAND_DISPLAY"),
                              .waylandSocket = variable("WAYLAND_SOCKET"),
                              .xscreensaverWindow = HostSaverWindow()};
}

// A host saver's window is an X window: inside one the saver draws on X.
BackendChoice ChooseBackend(const BackendEnvironment& environment, bool saverMode) {
    const std::string& forced = environment.forced;
    if (!forced.empty() && forced != "x11" && forced != "wayland") {
        throw std::invalid_argument("VORLANTA_BACKEND is \"" + forced + "\"; it must be x11 or wayland");
    }
    if (!forced.empty()) return BackendChoice{forced == "x11" ? Backend::X11 : Backend::Wayland, true};
    const bool wayland = !environment.waylandDisplay.empty() || !environment.waylandSocket.empty();
    // A host window counts only in saver mode: with WAYLAND_DISPLAY and XSCREENSAVER_WINDOW both
    // set, settings mode gets Wayland and saver mode X11.
    const bool hosted = saverMode && !environment.xscreensaverWindow.empty();
    if (wayland && !hosted) return BackendChoice{Backend::Wayland, false};
    return BackendChoice{Backend::X11, false};
}
