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
