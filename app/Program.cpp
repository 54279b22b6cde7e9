#include "app/Program.h"

#include <iostream>

#include "app/Identity.h"
#include "app/Vorlanta.h"
#include "display/Display.h"
#include "forms/TApplication.h"
#include "saver/Scrn.h"
#include "settings/Cfg.h"
#include "winapi/CommandLine.h"
#include "winapi/Instance.h"
#include "winapi/MessageBox.h"
#include "winapi/MessageQueue.h"

namespace {

// The last resort for an error that ends start-up: a message box where there
// is a display, and standard error always.
void ReportFatal(const std::exception& error, const std::string& title) {
    std::cerr << "vorlanta: " << error.what() << '\n';
    if (display::hasScreen()) MessageBox(0, error.what(), title, MB_OK | MB_ICONSTOP);
}

int RunApplication() {
    TApplication application(ParamStr(0));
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

int RunProgram(int argc, const char* const* argv, const DisplayChoice& display) {
    SetCommandLine(argc, argv);
    int exitCode = 1;
    try {
        if (PreviousInstanceRunning(identity::ModuleName, display.identity())) return 0;
        ResetMessageSystem();
        display.open();
        exitCode = RunApplication();
    } catch (const std::exception& error) {
        ReportFatal(error, "vorlanta");
    }
    ScrnFrm = nullptr;
    CfgFrm = nullptr;
    ReleaseInstance();
    return exitCode;
}
