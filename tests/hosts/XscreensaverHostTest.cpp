// xscreensaver 6 running the installed hack as its user would set it up: one
// copy per monitor, new copies as the user switches hacks, and the settings
// tool's preview pane.
#include <algorithm>
#include <set>
#include <string>
#include <thread>

#include "HostFixture.h"

namespace {

using namespace std::chrono_literals;

class XscreensaverHostTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The user's own list names the hack, as the README says to.
        writeUserFile(".xscreensaver",
                      "timeout: 0:30:00\n"
                      "cycle: 0:00:00\n"
                      "lock: False\n"
                      "splash: False\n"
                      "fade: False\n"
                      "unfade: False\n"
                      "dpmsEnabled: False\n"
                      "mode: one\n"
                      "selected: 0\n"
                      "programs: \"Plenwyre Vorlanta\" " +
                          hackCommand + " \\n\n");
        daemon_ = &startAsUser({"xscreensaver", "-no-splash", "-verbose"});
    }

    bool command(const std::string& what) { return runAsUser({"xscreensaver-command", what}); }
    bool command(const std::string& what, const std::string& argument) {
        return runAsUser({"xscreensaver-command", what, argument});
    }

    // One copy on each monitor, each in the window that xscreensaver made for that monitor.
    bool copyOnEachMonitor() {
        const auto running = copies();
        std::set<std::pair<int, int>> corners;
        for (pid_t copy : running) {
            const display::Rect bounds = screenBoundsOf(hostWindowOf(copy));
            corners.emplace(bounds.x, bounds.width);
        }
        return running.size() == 2 &&
               corners == std::set<std::pair<int, int>>{{left.x, left.width}, {right.x, right.width}};
    }

    // xscreensaver's log names a hack that ended on its own, or by a signal
    // it did not send, as crashed or exited abnormally.
    void expectNoCrash() {
        const std::string log = daemon_->stderrText();
        EXPECT_EQ(log.find("crashed"), std::string::npos) << log;
        EXPECT_EQ(log.find("abnormally"), std::string::npos) << log;
    }

    // The command of the user's list: the README's.
    std::string hackCommand = "vorlanta /S";
    Process* daemon_ = nullptr;
};

// The README's command, and the form in which xscreensaver runs its own hacks
// and its settings tool writes from a description: inside the host's window
// both run the saver.
struct HackCommand {
    const char* name;
    const char* command;
    friend void PrintTo(const HackCommand& hack, std::ostream* out) { *out << hack.command; }
};

class XscreensaverCommandTest : public XscreensaverHostTest, public ::testing::WithParamInterface<HackCommand> {
protected:
    XscreensaverCommandTest() { hackCommand = GetParam().command; }
};

TEST_P(XscreensaverCommandTest, BothMonitorsShowAFigureAndNoCopyCrashes) {
    ASSERT_TRUE(eventually([&] { return command("-activate"); }));
    ASSERT_TRUE(eventually([&] { return copyOnEachMonitor(); })) << daemon_->stderrText();
    EXPECT_TRUE(animates(left));
    EXPECT_TRUE(animates(right));
    screenshot(std::string("two-monitors-") + GetParam().name);
    const auto started = copies();
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(copies(), started) << "a copy ended";
    expectNoCrash();
}

INSTANTIATE_TEST_SUITE_P(HackCommands, XscreensaverCommandTest,
                         ::testing::Values(HackCommand{"Saver", "vorlanta /S"}, HackCommand{"Root", "vorlanta --root"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each switch ends the old copies with SIGTERM and starts new ones at once,
// while the old ones may still be ending.
TEST_F(XscreensaverHostTest, TwelveSwitchesEachLeaveADrawingCopyOnEachMonitor) {
    ASSERT_TRUE(eventually([&] { return command("-activate"); }));
    ASSERT_TRUE(eventually([&] { return copyOnEachMonitor(); })) << daemon_->stderrText();
    for (int round = 1; round <= 12; ++round) {
        const auto before = copies();
        ASSERT_TRUE(command("-select", "1"));
        ASSERT_TRUE(eventually([&] {
            const auto now = copies();
            return copyOnEachMonitor() &&
                   std::none_of(now.begin(), now.end(), [&](pid_t pid) { return std::ranges::count(before, pid); });
        })) << "switch "
            << round << ": " << daemon_->stderrText();
        EXPECT_TRUE(animates(left)) << "switch " << round;
        EXPECT_TRUE(animates(right)) << "switch " << round;
    }
    screenshot("after-twelve-switches");
    expectNoCrash();
}

// The preview pane is a window of the settings tool, which grabs nothing:
// the pointer passing over it must not end the copy inside.
// The settings tool also loads the installed description without a word.
TEST_F(XscreensaverHostTest, SettingsPreviewKeepsRunningWhileThePointerCrossesIt) {
    Process& settings = startAsUser({"xscreensaver-settings"});
    pid_t preview = 0;
    display::Rect pane;
    ASSERT_TRUE(eventually([&] {
        const auto running = copies();
        if (running.size() != 1) return false;
        preview = running.front();
        pane = screenBoundsOf(hostWindowOf(preview));
        return pane.width > 0 && pane.width < left.width;
    })) << "no preview of the hack in the settings tool";
    ASSERT_TRUE(eventually([&] { return animates(pane); }));
    const int middle = pane.y + pane.height / 2;
    for (int x = pane.x - 20; x <= pane.x + pane.width + 20; x += 8) probe().movePointer(x, middle);
    for (int y = pane.y - 20; y <= pane.y + pane.height + 20; y += 8) probe().movePointer(pane.x + pane.width / 2, y);
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(copies(), std::vector<pid_t>{preview}) << "the preview's copy ended or was replaced";
    EXPECT_TRUE(animates(pane));
    screenshot("settings-preview");
    EXPECT_EQ(settings.stderrText().find("vorlanta"), std::string::npos) << settings.stderrText();
}

}  // namespace
