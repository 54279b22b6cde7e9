// mate-screensaver running the hack that the installed desktop entry names.
#include <X11/keysym.h>

#include "HostFixture.h"

namespace {

// GTK sees only monitors that have an output of their own, and Xvfb has one.
class MateHostTest : public HostFixture {
protected:
    MateHostTest() : HostFixture(false) {}
};

TEST_F(MateHostTest, InstalledEntryDrawsOnTheWholeScreenAndEndsOnAKey) {
    Process& session = startAsUser({"dbus-run-session", "--", "sh", readableCopy(VORLANTA_MATE_SESSION)},
                                   {{"XDG_CURRENT_DESKTOP", "MATE"}});
    // The host's window covers the screen, and a copy draws in it.
    ASSERT_TRUE(eventually([&] {
        const auto running = copies();
        return running.size() == 1 && screenBoundsOf(hostWindowOf(running.front())) == wholeScreen;
    })) << session.stderrText();
    EXPECT_TRUE(animates(left));
    EXPECT_TRUE(animates(right));
    screenshot("saver");

    probe().key(XK_space, true);
    probe().key(XK_space, false);
    EXPECT_TRUE(eventually([&] { return copies().empty(); })) << session.stderrText();
    // The host fades its window out.
    EXPECT_TRUE(eventually([&] { return black(wholeScreen); }));
    screenshot("after-key");
}

}  // namespace
