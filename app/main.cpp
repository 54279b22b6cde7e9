#include <iostream>
#include <stdexcept>

#include "app/BackendChoice.h"
#include "app/OpenDisplay.h"
#include "app/Program.h"
#include "app/Vorlanta.h"
#include "display/Display.h"
#include "winapi/CommandLine.h"
#include "winapi/Signals.h"

int main(int argc, char** argv) {
    WatchTerminationSignals();
    LimitTheEndAfterASignal();
    SetCommandLine(argc, argv);
    BackendChoice choice;
    try {
        choice = ChooseBackend(ReadBackendEnvironment(), SaverMode());
    } catch (const std::invalid_argument& error) {
        std::cerr << "vorlanta: " << error.what() << '\n';
        return 1;
    }
    const int exitCode =
        RunProgram(argc, argv, {[choice] { return DisplayIdentity(choice); }, [choice] { OpenDisplay(choice); }});
    // Closing the display sends what the end restored (the cursor, the grabs)
    // before a signal that asked for the end ends the process.
    display::setScreen(nullptr);
    EndByTerminationSignal();
    return exitCode;
}
