// The base of the tests with real host savers: the program installed as a
// package would install it, an X server of the test's own with two monitors
// side by side, the hosts run as an unprivileged user with a home of their
// own, and an outside connection that reads the screen and fakes input.
#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>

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
#include "support/XvfbServer.h"

class HostFixture : public ::testing::Test {
protected:
    // Generous: the hosts take their time to start and to switch.
    static constexpr std::chrono::seconds patience{15};
    static constexpr display::Rect left{0, 0, 640, 480};
    static constexpr display::Rect right{640, 0, 640, 480};
    static constexpr display::Rect wholeScreen{0, 0, 1280, 480};

    // On two monitors side by side, or on one monitor that is the whole screen.
    explicit HostFixture(bool twoMonitors = true) : twoMonitors_(twoMonitors) {}
    void SetUp() override;
    void TearDown() override;

    // Starts `command` as the unprivileged user, with the install over /usr,
    // the test's X server, and the user's home and runtime folders.
    Process& startAsUser(const std::vector<std::string>& command, const Environment& changes = {});
    // A copy of a script of the tests that the user may read: the source tree
    // may be private to the tester.
    std::string readableCopy(const std::filesystem::path& script);
    // Runs it to its end; false if it fails or outlasts the patience (its
    // standard error is in the test's folder).
    bool runAsUser(const std::vector<std::string>& command, const Environment& changes = {});
    // Writes a file of the user's into the home folder.
    void writeUserFile(const std::string& name, const std::string& text) const;

    // The program's copies running on the test's X server, by process id.
    std::vector<pid_t> copies() const { return running("vorlanta"); }
    // The processes of the program named `name` running on the test's X server.
    std::vector<pid_t> running(const std::string& name) const;
    // The window a copy was given by its host in $XSCREENSAVER_WINDOW; None when it was not.
    Window hostWindowOf(pid_t copy) const;
    // Where a window is on the screen.
    display::Rect screenBoundsOf(Window window) const;

    // A figure in `area`: something not black, and something there that moves.
    bool animates(display::Rect area);
    // Nothing but black in `area`: what the screen shows with no saver on it.
    bool black(display::Rect area) const;
    bool eventually(const std::function<bool()>& holds) const;
    // Keeps a picture of the screen as a PPM file for a person to look at.
    void screenshot(const std::string& name) const;

    std::string name() const { return server_->name(); }
    ScreenProbe& probe() { return *probe_; }
    const std::filesystem::path& home() const { return home_; }

private:
    std::string newLogPath();
    void setTwoMonitors();
    void endUserProcesses() const;

    bool twoMonitors_;
    TempFolder folder_{"hosts"};
    std::filesystem::path stage_, home_, runtime_;
    int logs_ = 0;
    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<ScreenProbe> probe_;  // also keeps the monitors: they go with the connection that set them
    std::vector<std::unique_ptr<Process>> processes_;
};
