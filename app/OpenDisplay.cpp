#include "app/OpenDisplay.h"

#include <stdexcept>

#include "app/Identity.h"
#include "display/x11/X11Display.h"
#ifdef VORLANTA_HAS_WAYLAND
#include "display/wayland/WaylandDisplay.h"
#endif

void OpenDisplay(const BackendChoice& choice) {
    if (choice.backend == Backend::Wayland) {
#ifdef VORLANTA_HAS_WAYLAND
        try {
            display::setScreen(display::openWaylandDisplay());
            return;
        } catch (const std::runtime_error&) {
            if (choice.forced) throw;
        }
#else
        if (choice.forced) throw std::runtime_error("this vorlanta was built without Wayland");
#endif
    }
    display::setScreen(display::openX11Display(identity::ModuleName));
}
