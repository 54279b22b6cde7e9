// Runs the whole program on the headless display, with a settings folder and
// a display of its own; the settings folder and XDG_RUNTIME_DIR are put back
// after each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Program.h"
#include "display/headless/HeadlessDisplay.h"
#include "support/ScopedEnv.h"
#include "support/SettingsFolder.h"
#include "support/TempFolder.h"

class ProgramFixture : public ::testing::Test {
protected:
    ProgramFixture() {
        std::filesystem::create_directories(windows());
        std::filesystem::create_directory(runtime());
        std::filesystem::create_directory(programFolder());
        program = (programFolder() / "vorlanta").string();
        screen = new display::HeadlessDisplay(display::Size{1024, 768});
        pending_.reset(screen);
        // A scenario that forgets to end the program fails instead of running for ever.
        screen->setTimeLimit(10'000'000'000ull);
    }

    ~ProgramFixture() override { display::setScreen(nullptr); }

    // Runs the program to its end with these arguments after `program`.
    int run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), program);
        std::vector<const char*> argv;
        for (const std::string& a : arguments) argv.push_back(a.c_str());
        opened = false;
        const DisplayChoice headless{[this] { return displayIdentity(); },
                                     [this] {
                                         opened = true;
                                         display::setScreen(std::move(pending_));
                                     }};
        return RunProgram(static_cast<int>(argv.size()), argv.data(), headless);
    }

    // The headless display's name for the one-copy lock: the test's own, so
    // that tests running side by side do not stop one another.
    std::string displayIdentity() const { return "headless " + folder_.path().string(); }
    std::filesystem::path settingsFile() const { return windows() / "Vorlanta.INI"; }
    // The folder of the executable that the program is told it is.
    std::filesystem::path programFolder() const { return folder_.path() / "bin"; }

    // What the program is told its executable is: argv[0].
    std::string program;
    display::HeadlessDisplay* screen = nullptr;  // owned by the program once it runs
    bool opened = false;

private:
    const std::filesystem::path& windows() const { return settings_.path(); }
    std::filesystem::path runtime() const { return folder_.path() / "runtime"; }

    TempFolder folder_{"scenario"};
    ScopedSettingsFolder settings_{folder_.path() / "windows"};
    ScopedEnv runtimeDir_{"XDG_RUNTIME_DIR", runtime().string()};
    std::unique_ptr<display::HeadlessDisplay> pending_;
};
