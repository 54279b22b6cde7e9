#include <iostream>
#include <stdexcept>

#include "app/BackendChoice.h"
#include "app/OpenDisplay.h"
#include "app/Program.h"
#include "app/Vorlanta.h"
#include "winapi/CommandLine.h"
#include "winapi/Signals.h"

int main(int argc, char** argv) {
    WatchTerminationSignals();
    SetCommandLine(argc, argv);
    BackendChoice choice;
    try {
        choice = ChooseBackend(ReadBackendEnvironment(), SaverMode());
    } catch (const std::invalid_argument& error) {
        std::cerr << "vorlanta: " << error.what() << '\n';
        return 1;
    }
    return RunProgram(argc, argv, [choice] { OpenDisplay(choice); });
}
