// What the saver does when the world around it fails.
#include <csignal>
#include <thread>

#include "E2EFixture.h"
#include "XvfbServer.h"

namespace {

using FaultsE2ETest = E2EFixture;

// Looks through a connection of its own that is closed again before the
// server goes, so the test itself never sees the loss.
bool coversScreenOf(const std::string& server) {
    ::Display* display = XOpenDisplay(server.c_str());
    if (!display) return false;
    Window rootReturn = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(display, DefaultRootWindow(display), &rootReturn, &parent, &children, &count);
    bool covered = false;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a{};
        covered = covered || (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable && a.x == 0 &&
                              a.y == 0 && a.width == DisplayWidth(display, DefaultScreen(display)) &&
                              a.height == DisplayHeight(display, DefaultScreen(display)));
    }
    if (children) XFree(children);
    XCloseDisplay(display);
    return covered;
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

struct Shortage {
    const char* name;
    std::vector<std::string> arguments;
    int descriptors;  // the most the program may have open
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Shortage& c, std::ostream* out) { *out << c.name; }

class DescriptorShortageE2ETest : public E2EFixture, public ::testing::WithParamInterface<Shortage> {};

// With four descriptors the lock takes the last one and the X connection
// finds none; with five the connection opens but fontconfig cannot read its
// configuration, so the dialog has no font and neither has the message box.
TEST_P(DescriptorShortageE2ETest, EndsWithOneAndSaysWhy) {
    const std::string limit = "--nofile=" + std::to_string(GetParam().descriptors);
    Process& program = start(GetParam().arguments, {}, {"prlimit", limit, "--"});
    EXPECT_EQ(program.waitFor(patience), 1) << program.stderrText();
    EXPECT_NE(program.stderrText().find("Too many open files"), std::string::npos) << program.stderrText();
}

INSTANTIATE_TEST_SUITE_P(Limits, DescriptorShortageE2ETest,
                         ::testing::Values(Shortage{"SaverWithFour", {"/S"}, 4}, Shortage{"DialogWithFour", {}, 4},
                                           Shortage{"DialogWithFive", {}, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// An X server that stopped answering holds the program inside the X library;
// the user's SIGTERM still ends it, by SIGTERM.
TEST_F(FaultsE2ETest, SigtermEndsTheSaverWhileTheXServerIsStopped) {
    XvfbServer server(newLogPath());
    Process& saver = start({"/S"}, {{"DISPLAY", server.name()}});
    ASSERT_TRUE(eventually([&] { return coversScreenOf(server.name()); })) << saver.stderrText();
    server.signal(SIGSTOP);
    std::this_thread::sleep_for(settle);  // long enough for the saver to be waiting for the server
    saver.signal(SIGTERM);
    const std::optional<int> status = saver.waitFor(std::chrono::seconds(2));
    server.signal(SIGCONT);
    EXPECT_EQ(status, 128 + SIGTERM) << saver.stderrText();
}

}  // namespace
