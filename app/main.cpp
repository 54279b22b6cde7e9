#include "app/Identity.h"
#include "app/Program.h"
#include "display/x11/X11Display.h"
#include "display/x11/X11DisplayIdentity.h"
#include "winapi/Signals.h"
#include "winapi/WindowsDirectory.h"

int main(int argc, char** argv) {
    WatchTerminationSignals();
    LimitTheEndAfterASignal();
    const DisplayChoice x11{[] { return display::X11DisplayIdentity(NonEmptyEnv("DISPLAY")); },
                            [] { display::setScreen(display::openX11Display(identity::ModuleName)); }};
    const int exitCode = RunProgram(argc, argv, x11);
    // Closing the display sends what the end restored (the cursor, the grabs)
    // before a signal that asked for the end ends the process.
    display::setScreen(nullptr);
    EndByTerminationSignal();
    return exitCode;
}
