#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <thread>

#include "X11Fixture.h"
#include "display/x11/X11Connection.h"
#include "display/x11/X11Display.h"
#include "support/Eventually.h"
#include "support/ScopedEnv.h"
#include "winapi/Signals.h"

using namespace std::chrono_literals;

TEST(X11ConnectionOpenTest, MissingServerIsNamedInTheError) {
    const ScopedEnv missing("DISPLAY", ":999");
    try {
        display::openX11Display(testProgram);
        ADD_FAILURE() << "opened a display that does not exist";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "cannot open display \":999\"");
    }
}

// A saver whose server went away must end rather than wait forever.
TEST(X11ConnectionDeathTest, LostConnectionEndsTheProgram) {
    EXPECT_EXIT(
        {
            display::x11::X11Connection connection(testProgram);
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

// The wait reads the connection only when something may have come: an event
// that arrived ahead of a reply is read in with it, and no longer makes the
// connection readable, yet it must end the wait.
TEST_F(X11ConnectionTest, WaitReturnsAtOnceForAnEventReadInWithAReply) {
    showBorderless({0, 0, 100, 100}, 0);
    probe.movePointer(300, 300);
    eventsDuring(50ms);
    probe.movePointer(50, 50);
    EXPECT_TRUE(screen->cursorPos().has_value());  // a round trip
    const std::uint64_t start = now();
    screen->waitForEvent(start + 5'000'000);
    EXPECT_LT(now() - start, 1'000'000u);
    bool moved = false;
    for (display::Event event; screen->pollEvent(event);)
        moved = moved || event.type == display::Event::Type::PointerMove;
    EXPECT_TRUE(moved);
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

// A termination signal ends the wait whichever thread's handler takes it.
struct SignalCase {
    int signal;
    bool watchBeforeOpen;  // the display opened after the signals were watched, or before
};
void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << strsignal(c.signal) << (c.watchBeforeOpen ? ", watched before open" : "");
}

class X11TerminationSignalTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(X11TerminationSignalTest, SignalEndsAWaitWithoutDeadline) {
    std::unique_ptr<display::Display> screen;
    if (!GetParam().watchBeforeOpen) screen = display::openX11Display(testProgram);
    WatchTerminationSignals();
    if (!screen) screen = display::openX11Display(testProgram);
    // Should the signal not end the wait, an event sent later does, so that the test fails rather than hangs.
    const display::WindowId window =
        screen->createWindow({{0, 0, 10, 10}, display::Frame::Borderless, false, "", 0, {}});
    screen->flush();
    std::atomic<bool> ended = false;
    std::thread sender([&ended, window, signal = GetParam().signal] {
        std::this_thread::sleep_for(100ms);
        kill(getpid(), signal);
        if (Eventually([&ended] { return ended.load(); }, 3s)) return;
        ScreenProbe probe;
        XEvent wake{};
        wake.xclient.type = ClientMessage;
        wake.xclient.window = window;
        wake.xclient.format = 32;
        XSendEvent(probe.get(), window, False, NoEventMask, &wake);
        probe.sync();
    });
    screen->waitForEvent(std::nullopt);
    ended = true;
    EXPECT_TRUE(TakeTerminationRequest());
    sender.join();
}

INSTANTIATE_TEST_SUITE_P(Signals, X11TerminationSignalTest,
                         ::testing::Values(SignalCase{SIGTERM, false}, SignalCase{SIGINT, true},
                                           SignalCase{SIGHUP, false}));

// A program that is always busy never waits for long: the signal must still be taken.
struct BusyCase {
    const char* name;
    bool eventQueued;  // or else the deadline has passed
};
void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.name; }

class X11BusyTerminationTest : public X11ConnectionTest, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(X11BusyTerminationTest, PendingSignalIsTakenByAWaitThatNeedNotWait) {
    std::uint64_t deadline = now() - 1000;
    if (GetParam().eventQueued) {
        showBorderless({0, 0, 100, 100}, 0);
        probe.movePointer(300, 300);
        probe.movePointer(50, 50);
        deadline = now() + 5'000'000;
    }
    WatchTerminationSignals();
    kill(getpid(), SIGTERM);
    screen->waitForEvent(deadline);
    EXPECT_TRUE(TakeTerminationRequest());
}

INSTANTIATE_TEST_SUITE_P(Busy, X11BusyTerminationTest,
                         ::testing::Values(BusyCase{"event queued", true}, BusyCase{"deadline passed", false}));
