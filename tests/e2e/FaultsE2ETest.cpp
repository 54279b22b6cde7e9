// What the saver does when the world around it fails.
#include <sys/syscall.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <string>

#include "E2EFixture.h"
#include "Sanitized.h"
#include "support/XWindowTree.h"
#include "support/XvfbServer.h"

using namespace std::chrono_literals;

namespace {

using FaultsE2ETest = E2EFixture;

// Looks through a connection of its own that is closed again before the
// server goes, so the test itself never sees the loss.
bool coversScreenOf(const std::string& server) {
    ::Display* display = XOpenDisplay(server.c_str());
    if (!display) return false;
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    const std::vector<ShownWindow> shown = ShownChildren(display, DefaultRootWindow(display));
    const bool covered = std::any_of(shown.begin(), shown.end(), [&](const ShownWindow& w) {
        const XWindowAttributes& a = w.attributes;
        return a.x == 0 && a.y == 0 && a.width == width && a.height == height;
    });
    XCloseDisplay(display);
    return covered;
}

// Inside the X library a program waits in a poll of its connection alone; the
// saver's own waits watch its wake-up pipe as well. /proc names the call that
// a process is blocked in, and the call's arguments.
bool waitsInsideTheXLibrary(pid_t pid) {
    std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;
    std::string descriptors;
    std::string count;
    if (!(call >> number >> descriptors >> count)) return false;  // running: no call to name
#ifdef SYS_poll
    if (number == SYS_poll) return count == "0x1";
#endif
    return number == SYS_ppoll && count == "0x1";
}

TEST_F(FaultsE2ETest, LosingTheXServerEndsTheSaverWithAMessage) {
    XvfbServer server(newLogPath());
    Process& saver = start({"/S"}, {{"DISPLAY", server.name()}});
    ASSERT_TRUE(eventually([&] { return coversScreenOf(server.name()); })) << saver.stderrText();
    server.stop();
    const std::optional<int> status = saver.waitFor(patience);
    ASSERT_TRUE(status) << "the saver outlived its X server";
    EXPECT_NE(*status, 0);
    EXPECT_NE(saver.stderrText().find("X server"), std::string::npos) << saver.stderrText();
}

struct Mode {
    const char* name;
    std::vector<std::string> arguments;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Mode& c, std::ostream* out) { *out << c.name; }

class DescriptorShortageE2ETest : public E2EFixture, public ::testing::WithParamInterface<Mode> {
protected:
    bool shown() const { return GetParam().arguments.empty() ? dialog().has_value() : fullScreenWindow().has_value(); }
};

// However few file descriptors it may have, the program either runs or ends
// with exit code 1 and says that it had too few: it never aborts, and never
// sends the user looking at the display or the fonts. Four leave one
// descriptor beside standard input, output and error, too few for anything;
// twelve are plenty. In between, the display, then the fonts (which the
// dialog needs and the saver does not) run short.
TEST_P(DescriptorShortageE2ETest, RunsOrEndsWithOneAndSaysWhy) {
    if (sanitized) GTEST_SKIP() << "the sanitizers' own checks need file descriptors of their own";
    constexpr int fewest = 4;
    constexpr int plenty = 12;
    for (int limit = fewest; limit <= plenty; ++limit) {
        SCOPED_TRACE("at most " + std::to_string(limit) + " descriptors");
        Process& program = start(GetParam().arguments, {}, {"prlimit", "--nofile=" + std::to_string(limit), "--"});
        ASSERT_TRUE(eventually([&] { return program.waitFor(0ms) || shown(); })) << "it neither ran nor ended";
        if (const std::optional<int> status = program.waitFor(0ms)) {
            EXPECT_EQ(*status, 1) << program.stderrText();
            EXPECT_NE(program.stderrText().find("Too many open files"), std::string::npos) << program.stderrText();
            EXPECT_NE(limit, plenty) << "it does not run with plenty of descriptors";
        } else {
            EXPECT_NE(limit, fewest) << "it ran where nothing could have been opened";
            program.signal(SIGTERM);
            ASSERT_TRUE(program.waitFor(patience));
            ASSERT_TRUE(eventually([&] { return onlyWindowsFoundAtStart(); }));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, DescriptorShortageE2ETest, ::testing::Values(Mode{"Saver", {"/S"}}, Mode{"Dialog", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// An X server that stopped answering holds the program inside the X library;
// the user's SIGTERM still ends it, by SIGTERM.
TEST_F(FaultsE2ETest, SigtermEndsTheSaverWhileTheXServerIsStopped) {
    XvfbServer server(newLogPath());
    Process& saver = start({"/S"}, {{"DISPLAY", server.name()}});
    ASSERT_TRUE(eventually([&] { return coversScreenOf(server.name()); })) << saver.stderrText();
    server.signal(SIGSTOP);
    ASSERT_TRUE(eventually([&] { return waitsInsideTheXLibrary(saver.pid()); }));
    saver.signal(SIGTERM);
    const std::optional<int> status = saver.waitFor(std::chrono::seconds(2));
    server.signal(SIGCONT);
    EXPECT_EQ(status, 128 + SIGTERM) << saver.stderrText();
}

}  // namespace
