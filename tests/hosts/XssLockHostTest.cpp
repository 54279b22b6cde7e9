// A bare X session with no screen saver of its own: xss-lock starts the saver
// when the X server's idle timer fires.
#include <X11/keysym.h>

#include <chrono>

#include "HostFixture.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class XssLockHostTest : public HostFixture {
protected:
    XssLockHostTest() : HostFixture(false) {}
};

TEST_F(XssLockHostTest, TwoIdleSecondsStartTheSaverAndAKeyEndsIt) {
    ASSERT_TRUE(runAsUser({"xset", "s", "2"}));
    Process& session =
        startAsUser({"sh", readableCopy(VORLANTA_XSS_LOCK_SESSION), readableCopy(VORLANTA_LOGIND_STANDIN)});
    // xss-lock names itself the server's screen saver once it listens for the
    // server's screen-saver events.
    ASSERT_TRUE(eventually([&] {
        Atom type = None;
        return probe().property(probe().root(), "_MIT_SCREEN_SAVER_ID", type).has_value();
    })) << session.stderrText();
    // Input restarts the idle time: from here on the user is idle.
    probe().movePointer(600, 200);
    probe().sync();
    const Clock::time_point idleFrom = Clock::now();

    ASSERT_TRUE(eventually([&] { return copies().size() == 1; })) << session.stderrText();
    EXPECT_GE(Clock::now() - idleFrom, 1500ms) << "the saver started before the idle time was over";
    EXPECT_EQ(hostWindowOf(copies().front()), None);
    EXPECT_TRUE(animates(left));
    EXPECT_TRUE(animates(right));
    screenshot("saver");

    probe().key(XK_space, true);
    probe().key(XK_space, false);
    EXPECT_TRUE(eventually([&] { return copies().empty(); })) << session.stderrText();
    // Black until two more idle seconds start the saver again.
    EXPECT_TRUE(black(wholeScreen));
    EXPECT_EQ(running("xss-lock").size(), 1u) << "xss-lock ended with the saver";
}

}  // namespace
