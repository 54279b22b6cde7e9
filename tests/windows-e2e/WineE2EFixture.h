// The base of the end-to-end tests of the Windows build: starts
// vorlanta.scr and the test's own Windows programs under Wine, on the test
// command's X server with openbox managing its windows (without a manager
// Wine takes seconds to close a window), and looks at the screen and fakes
// input from the X side, as the Linux end-to-end tests do. It needs the
// Windows build and the prefix and wineserver that scripts/with-wine.sh sets
// up for the whole test command.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/ScreenProbe.h"
#include "support/TempFolder.h"
#include "support/WindowManager.h"

// A window of a Windows program as the X server shows it.
struct WineWindow {
    Window id = None;
    display::Rect bounds;  // in screen coordinates, without the manager's frame
    std::string caption;
};

class WineE2EFixture : public ::testing::Test {
protected:
    // Generous on purpose: these tests show what happens, not how fast, and
    // Wine starts a program in a second or so on a busy machine.
    static constexpr std::chrono::seconds patience{20};
    // How long the program gets to react to input that must not end it.
    static constexpr std::chrono::milliseconds settle{500};
    // Where the pointer stands when a test starts.
    static constexpr display::Point home{500, 400};

    WineE2EFixture();
    void SetUp() override;
    void TearDown() override;

    // Starts the Windows build's `program` (a path inside it, such as
    // "vorlanta.scr") under Wine; the fixture ends it, if it still runs,
    // when the test ends.
    Process& startWindowsProgram(const std::string& program, const std::vector<std::string>& arguments);
    Process& start(const std::vector<std::string>& arguments) { return startWindowsProgram("vorlanta.scr", arguments); }
    static bool eventually(const std::function<bool()>& holds);

    // The viewable windows of `executable`'s (such as "vorlanta.scr").
    std::vector<WineWindow> windowsOf(const std::string& executable) const;
    std::optional<WineWindow> programWindow(const std::string& caption) const;
    // The saver's window covering the whole screen.
    std::optional<WineWindow> cover() const;
    // Returns once the saver covers the screen and has drawn on it.
    void awaitSaver();
    // Returns once the settings dialog is on the screen with the keyboard focus.
    void awaitDialog();
    void tap(KeySym key) { probe.tap(key); }
    display::Size screenSize() const;

    // %APPDATA%\Vorlanta inside the prefix, and the settings file in it.
    std::filesystem::path settingsFolder() const;
    std::optional<std::string> settingsFile() const;

    ScreenProbe probe;

private:
    WindowManager manager_;
    TempFolder logs_{"wine-e2e"};
    std::vector<std::unique_ptr<Process>> processes_;
};
