#include "app/Identity.h"
#include "app/Program.h"
#include "display/x11/X11Display.h"
#include "winapi/Signals.h"

int main(int argc, char** argv) {
    WatchTerminationSignals();
    LimitTheEndAfterASignal();
    const int exitCode =
        RunProgram(argc, argv, [] { display::setScreen(display::openX11Display(identity::ModuleName)); });
    // Closing the display sends what the end restored (the cursor, the grabs)
    // before a signal that asked for the end ends the process.
    display::setScreen(nullptr);
    EndByTerminationSignal();
    return exitCode;
}
