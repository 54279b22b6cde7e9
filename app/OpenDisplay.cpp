/*
 * Opens the X11 or Wayland display the choice names and names it for the one-copy lock. A backend
 * left out of the build becomes a stub that throws std::runtime_error, so OpenDisplay's fallback
 * treats it like an unreachable display. TriesWayland serves both OpenDisplay and DisplayIdentity,
 * so the lock is named after the backend tried first.
 */
#include "app/OpenDisplay.h"

#include <stdexcept>

#include "app/Identity.h"
#include "winapi/WindowsDirectory.h"
#ifdef VORLANTA_HAS_X11
#include "display/x11/X11Display.h"
#include "display/x11/X11ServerIdentity.h"
#endif
#ifdef VORLANTA_HAS_WAYLAND
#include "display/wayland/WaylandDisplay.h"
#include "display/wayland/WaylandIdentity.h"
#endif

namespace {

// Each backend this build left out fails as a display that cannot be reached.
#ifdef VORLANTA_HAS_X11
constexpr bool X11Built = true;

void OpenX11(const std::string& hostWindow) {
    display::setScreen(display::openX11Display(identity::Program(), hostWindow));
}

std::string X11Identity() { return display::X11ServerIdentity(NonEmptyEnv("DISPLAY"), identity::ModuleName); }
#else
constexpr bool X11Built = false;

void OpenX11(const std::string&) { throw std::runtime_error("this vorlanta was built without X11"); }

// Never opened, so any name does for the lock.
std::string X11Identity() { return NonEmptyEnv("DISPLAY"); }
#endif

#ifdef VORLANTA_HAS_WAYLAND
void OpenWayland() { display::setScreen(display::openWaylandDisplay(identity::Program())); }

std::string WaylandIdentity() {
    return display::wayland::waylandDisplayIdentity(NonEmptyEnv("WAYLAND_DISPLAY"), NonEmptyEnv("XDG_RUNTIME_DIR"));
}
#else
void OpenWayland() { throw std::runtime_error("this vorlanta was built without Wayland"); }

std::string WaylandIdentity() { return NonEmptyEnv("WAYLAND_DISPLAY"); }
#endif

// A build without X11 tries Wayland for any choice but a forced X11.
bool TriesWayland(const BackendChoice& choice) {
    // In a build without X11, an unforced X11 choice still tries Wayland: {X11, false} gives true.
    return choice.backend == Backend::Wayland || (!X11Built && !choice.forced);
}

}  // namespace

void OpenDisplay(const BackendChoice& choice, const std::string& hostWindow) {
    if (TriesWayland(choice)) {
        try {
            OpenWayland();
            return;
        } catch (const std::runtime_error&) {
            // The error is rethrown when Wayland was forced or there is no X11 to fall back to.
            // Otherwise control falls through to X11; other exception types pass straight out.
            if (choice.forced || !X11Built) throw;
        }
    }
    OpenX11(hostWindow);
}

std::string DisplayIdentity(const BackendChoice& choice) {
    // The identity follows the backend tried first, not the one that finally opened.
    return TriesWayland(choice) ? WaylandIdentity() : X11Identity();
}
