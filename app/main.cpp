#include "app/Identity.h"
#include "app/Program.h"
#include "display/x11/X11Display.h"
#include "display/x11/X11DisplayIdentity.h"
#include "winapi/Signals.h"
#include "winapi/WindowsDirectory.h"

int main(int argc, char** argv) {
    WatchTerminationSignals();
    const DisplayChoice x11{[] { return display::X11DisplayIdentity(NonEmptyEnv("DISPLAY")); },
                            [] { display::setScreen(display::openX11Display(identity::ModuleName)); }};
    return RunProgram(argc, argv, x11);
}
