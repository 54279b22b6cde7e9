#include "app/OpenDisplay.h"

#include <stdexcept>

#include "app/Identity.h"
#include "display/x11/X11Display.h"
#include "display/x11/X11DisplayIdentity.h"
#include "winapi/WindowsDirectory.h"
#ifdef VORLANTA_HAS_WAYLAND
#include "display/wayland/WaylandDisplay.h"
#include "display/wayland/WaylandIdentity.h"
#endif

void OpenDisplay(const BackendChoice& choice, const std::string& hostWindow) {
    if (choice.backend == Backend::Wayland) {
#ifdef VORLANTA_HAS_WAYLAND
        try {
            display::setScreen(display::openWaylandDisplay(identity::Program()));
            return;
        } catch (const std::runtime_error&) {
            if (choice.forced) throw;
        }
#else
        if (choice.forced) throw std::runtime_error("this vorlanta was built without Wayland");
#endif
    }
    display::setScreen(display::openX11Display(identity::Program(), hostWindow));
}

std::string DisplayIdentity(const BackendChoice& choice) {
#ifdef VORLANTA_HAS_WAYLAND
    if (choice.backend == Backend::Wayland) {
        return display::wayland::waylandDisplayIdentity(NonEmptyEnv("WAYLAND_DISPLAY"), NonEmptyEnv("XDG_RUNTIME_DIR"));
    }
#else
    (void)choice;
#endif
    return display::X11DisplayIdentity(NonEmptyEnv("DISPLAY"));
}
