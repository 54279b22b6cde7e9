#include "app/Program.h"

#include <cstdlib>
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

// A host saver names the window it runs us in, and decides itself how many
// copies run: one per monitor, and a new one while the old one is ending.
bool InsideHostSaver() {
    const char* window = std::getenv("XSCREENSAVER_WINDOW");
    return window && *window;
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

int RunProgram(int argc, const char* const* argv, const std::function<void()>& openDisplay) {
    SetCommandLine(argc, argv);
    if (!InsideHostSaver() && PreviousInstanceRunning(identity::ModuleName)) return 0;
    ResetMessageSystem();
    int exitCode = 1;
    try {
        openDisplay();
        exitCode = RunApplication();
    } catch (const std::exception& error) {
        ReportFatal(error, "vorlanta");
    }
    ScrnFrm = nullptr;
    CfgFrm = nullptr;
    ReleaseInstance();
    return exitCode;
}
