#include "X11Fixture.h"

#include <sys/socket.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <thread>

#include "display/x11/X11Connection.h"
#include "display/x11/X11Display.h"

using namespace std::chrono_literals;

TEST(X11ConnectionOpenTest, MissingServerIsNamedInTheError) {
    const std::string saved = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", ":999", 1);
    try {
        display::openX11Display("VORLANTA");
        ADD_FAILURE() << "opened a display that does not exist";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "cannot open display \":999\"");
    }
    setenv("DISPLAY", saved.c_str(), 1);
}

// A saver whose server went away must end rather than wait forever.
TEST(X11ConnectionDeathTest, LostConnectionEndsTheProgram) {
    EXPECT_EXIT(
        {
            display::x11::X11Connection connection;
            shutdown(ConnectionNumber(connection.get()), SHUT_RDWR);
            connection.waitForEvent(std::nullopt);
        },
        ::testing::ExitedWithCode(1), "vorlanta: lost the connection to the X server");
}

class X11ConnectionTest : public X11Fixture {
protected:
    std::uint64_t now() { return screen->monotonicMicros(); }
};

// Loose bounds only: the point is that the wait neither ends early with
// nothing queued (a timeout rounded down to whole milliseconds would, and the
// saver's timer would spin) nor outlives its deadline by much.
TEST_F(X11ConnectionTest, WaitWithNothingQueuedLastsUntilTheDeadline) {
    for (std::uint64_t span : {1'500u, 200'000u}) {
        const std::uint64_t start = now();
        screen->waitForEvent(start + span);
        const std::uint64_t waited = now() - start;
        EXPECT_GE(waited, span);
        EXPECT_LT(waited, span + 2'000'000u);
    }
}

TEST_F(X11ConnectionTest, WaitForAPassedDeadlineReturnsAtOnce) {
    const std::uint64_t start = now();
    screen->waitForEvent(start - 1000);
    EXPECT_LT(now() - start, 100'000u);
}

TEST_F(X11ConnectionTest, WaitReturnsAtOnceForAnEventAlreadyQueued) {
    showBorderless({0, 0, 100, 100}, 0);
    probe.movePointer(300, 300);
    probe.movePointer(50, 50);
    const std::uint64_t start = now();
    screen->waitForEvent(start + 5'000'000);
    EXPECT_LT(now() - start, 1'000'000u);
}

TEST_F(X11ConnectionTest, WaitWithoutDeadlineLastsUntilAnEventComes) {
    showBorderless({0, 0, 100, 100}, 0);
    probe.movePointer(300, 300);
    eventsDuring(50ms);
    const std::uint64_t start = now();
    std::thread user([] {
        std::this_thread::sleep_for(100ms);
        ScreenProbe().movePointer(50, 50);  // a connection of this thread's own
    });
    screen->waitForEvent(std::nullopt);
    const std::uint64_t waited = now() - start;
    user.join();
    EXPECT_GE(waited, 90'000u);
    display::Event event;
    EXPECT_TRUE(screen->pollEvent(event));
}

TEST_F(X11ConnectionTest, WallClockCountsMillisecondsSinceTheEpoch) {
    const std::int64_t expected = static_cast<std::int64_t>(std::time(nullptr)) * 1000;
    EXPECT_NEAR(static_cast<double>(screen->wallClockMillis()), static_cast<double>(expected), 2000.0);
}
