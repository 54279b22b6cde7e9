#include "app/Program.h"

#include <new>
#include <string>
#include <string_view>

#include "app/HostSaver.h"
#include "app/Identity.h"
#include "app/SaverCommand.h"
#include "app/Vorlanta.h"
#include "display/Display.h"
#include "forms/TApplication.h"
#include "saver/Scrn.h"
#include "settings/Cfg.h"
#include "winapi/CommandLine.h"
#include "winapi/Instance.h"
#include "winapi/MessageBox.h"
#include "winapi/MessageQueue.h"
#include "winapi/ProgramName.h"

namespace {

// The last resort for an error that ends the program, which must not fail in
// turn: the message goes to standard error, then into a box where there is a
// display. A box that cannot be shown either (no font, no descriptor left)
// leaves the message on standard error with the reason beside it. Out of
// memory is said plainly, and the saver shows no box for it: its cover would
// stay up behind a box nobody asked for, or that a host keeps out of reach.
void ReportFatal(const std::exception& error, std::string_view title) noexcept {
    const bool outOfMemory = dynamic_cast<const std::bad_alloc*>(&error) != nullptr;
    const char* text = outOfMemory ? "out of memory" : error.what();
    ReportOnStderr(text);
    if (!display::hasScreen() || (outOfMemory && SaverMode())) return;
    try {
        MessageBox(0, outOfMemory ? "Out of memory" : text, title, MB_OK | MB_ICONSTOP);
    } catch (const std::exception& boxError) {
        ReportOnStderr(std::string("the message box cannot be shown: ") + boxError.what());
    }
}

int RunApplication(bool insideHost) {
    TApplication application(ParamStr(0));
    application.InsideHost = insideHost;
    try {
        display::screen().setIcon(identity::MainIcon());
        Vorlanta();
        return 0;
    } catch (const std::exception& error) {
        ReportFatal(error, application.Title);
        return 1;
    }
}

}  // namespace

// A host saver names the window it runs us in, and decides itself how many
// copies run: one per monitor, and a new one while the old one is ending.
int RunProgram(int argc, const char* const* argv, const DisplayChoice& display) {
    SetCommandLine(argc, argv);
    SetProgramIdentity(identity::Program());
    // There is no password to change.
    const std::optional<SaverCommand> command = ProgramSaverCommand();
    if (command && command->action == SaverAction::End) return 0;
    const bool insideHost = !display.hostWindow.empty() || PreviewWindow() != 0;
    int exitCode = 1;
    try {
        if (!insideHost && PreviousInstanceRunning(identity::ModuleName, display.identity())) return 0;
        ResetMessageSystem();
        display.open();
        exitCode = RunApplication(insideHost);
    } catch (const std::exception& error) {
        ReportFatal(error, ProgramName());
    }
    ScrnFrm = nullptr;
    CfgFrm = nullptr;
    ReleaseInstance();
    return exitCode;
}
