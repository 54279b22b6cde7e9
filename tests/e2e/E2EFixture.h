// The base of the end-to-end tests: starts the built executable on the test
// X server with settings and runtime folders of its own, looks at the screen
// through an outside connection, and makes sure every test leaves the screen
// as it found it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "TopLevels.h"
#include "support/Process.h"
#include "support/ScreenProbe.h"
#include "support/TempFolder.h"

namespace display {
inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}
}  // namespace display

class E2EFixture : public ::testing::Test {
protected:
    // Generous on purpose: these tests show what happens, not how fast.
    static constexpr std::chrono::seconds patience{10};
    // How long the program gets to react to input that must not end it.
    static constexpr std::chrono::milliseconds settle{500};
    // Where the pointer stands when a test starts.
    static constexpr display::Point home{500, 400};

    // On the X server named `display`, or on $DISPLAY's when it is empty.
    explicit E2EFixture(const std::string& display = "");
    void TearDown() override;
    // Ends every program the test started that still runs.
    void endPrograms();

    // Starts the program; the fixture ends it, if it still runs, when the test ends.
    // A `launcher` (such as prlimit with its options) runs the program in turn.
    Process& start(const std::vector<std::string>& arguments, const Environment& changes = {},
                   const std::vector<std::string>& launcher = {});
    std::string newLogPath();
    static bool eventually(const std::function<bool()>& holds);

    // Returns once the saver covers the screen and has drawn on it.
    void awaitSaver();
    // Returns once the settings dialog is on the screen with the keyboard focus.
    void awaitDialog();

    std::optional<TopLevel> fullScreenWindow() const;
    std::optional<TopLevel> dialog() const;
    std::vector<Window> mappedWindows() const;
    // True when no window is mapped but those there when the test began.
    bool onlyWindowsFoundAtStart() const;
    bool someScreenPixel(display::Rect area, const std::function<bool(unsigned long)>& wanted) const;
    // True when another client could take the pointer and the keyboard.
    bool inputIsFree();
    std::optional<std::string> settingsFile() const;
    // Where the program keeps its settings file.
    std::filesystem::path settingsPath() const;
    void tap(KeySym key);
    display::Size screenSize() const;

    ScreenProbe probe;

private:
    std::string display_;
    TempFolder folder_{"e2e"};
    std::string leakOptions_;  // $LSAN_OPTIONS for the programs, empty to inherit the test's
    int logs_ = 0;
    std::vector<Window> windowsAtStart_;
    std::vector<std::unique_ptr<Process>> processes_;
};
