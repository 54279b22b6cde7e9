#include <optional>

#include "app/BackendChoice.h"
#include "app/OpenDisplay.h"
#include "app/Program.h"
#include "app/Vorlanta.h"
#include "display/Display.h"
#include "winapi/Signals.h"

int main(int argc, char** argv) {
    WatchTerminationSignals();
    LimitTheEndAfterASignal();
    const BackendEnvironment environment = ReadBackendEnvironment();
    // The choice depends on the mode, which the command line gives: it is
    // made at its first use, once the program has its command line.
    std::optional<BackendChoice> choice;
    const auto chosen = [&] {
        if (!choice) choice = ChooseBackend(environment, SaverMode());
        return *choice;
    };
    const int exitCode = RunProgram(argc, argv,
                                    {.identity = [&] { return DisplayIdentity(chosen()); },
                                     .open = [&] { OpenDisplay(chosen(), environment.xscreensaverWindow); },
                                     .hostWindow = environment.xscreensaverWindow});
    // Closing the display sends what the end restored (the cursor, the grabs)
    // before a signal that asked for the end ends the process.
    display::setScreen(nullptr);
    EndByTerminationSignal();
    return exitCode;
}
