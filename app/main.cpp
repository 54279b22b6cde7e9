#include "app/Identity.h"
#include "app/Program.h"
#include "display/x11/X11Display.h"
#include "winapi/Signals.h"

int main(int argc, char** argv) {
    WatchTerminationSignals();
    return RunProgram(argc, argv, [] { display::setScreen(display::openX11Display(identity::ModuleName)); });
}
