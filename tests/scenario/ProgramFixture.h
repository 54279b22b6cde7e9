// Runs the whole program on the headless display, in a private settings folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Program.h"
#include "display/headless/HeadlessDisplay.h"

class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / ("vorlanta-scenario-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "windows");
        std::filesystem::create_directories(folder_ / "runtime");
        setenv("WINDIR", (folder_ / "windows").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (folder_ / "runtime").c_str(), 1);
        screen = new display::HeadlessDisplay(display::Size{1024, 768});
        pending_.reset(screen);
        // A scenario that forgets to end the program fails instead of running for ever.
        screen->setTimeLimit(10'000'000'000ull);
    }

    void TearDown() override {
        display::setScreen(nullptr);
        std::filesystem::remove_all(folder_);
    }

    // Runs the program to its end with these arguments after the program name.
    int run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "/usr/bin/vorlanta");
        std::vector<const char*> argv;
        for (const std::string& a : arguments) argv.push_back(a.c_str());
        opened = false;
        return RunProgram(static_cast<int>(argv.size()), argv.data(), [this] {
            opened = true;
            display::setScreen(std::move(pending_));
        });
    }

    std::filesystem::path settingsFile() const { return folder_ / "windows" / "Vorlanta.INI"; }

    display::HeadlessDisplay* screen = nullptr;  // owned by the program once it runs
    bool opened = false;

private:
    std::filesystem::path folder_;
    std::unique_ptr<display::HeadlessDisplay> pending_;
};
