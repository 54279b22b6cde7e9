/*
 * Tests the message queue's system timers and the TTimer component on a virtual clock of a
 * headless display. Timers tick only when no posted message or paint waits. A stall gives one tick
 * per timer with no catching up, while a screen that paces frames gets all the ticks due before a
 * frame batched at that frame. AdvanceTo moves the clock without handling messages, as a busy
 * program would, and RunUntil dispatches messages as the message loop does. Each fixture clears
 * the window procedure log and creates a recording window that the timers target.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessFixture.h"
#include "MessageRecorder.h"
#include "forms/Exception.h"
#include "forms/TApplication.h"
#include "forms/TTimer.h"
#include "support/ErrorBoxWatch.h"
#include "support/ErrorOf.h"
#include "support/RunUntil.h"
#include "winapi/MessageQueue.h"
#include "winapi/Messages.h"
#include "winapi/Timers.h"
#include "winapi/Window.h"

namespace {

// The virtual clock counts microseconds, so every millisecond value is multiplied by this.
constexpr std::uint64_t kMillisecond = 1000;

// Drains the queue without dispatching, so no window procedure runs and the test sees exactly what
// was queued, in order.
std::vector<MSG> TakeAllMessages() {
    std::vector<MSG> taken;
    MSG msg;
    while (PeekMessage(msg)) taken.push_back(msg);
    return taken;
}

// Counts OnTimer calls; Fail counts before it throws, so a tick that raised is still counted.
struct Ticker {
    int ticks = 0;
    void Tick(TObject*) { ++ticks; }
    void Fail(TObject*) {
        ++ticks;
        throw Exception("Tick failed");
    }
};

class TimersTest : public HeadlessFixture {
protected:
    // Delegates to the templated constructor, so derived fixtures can supply another display type.
    TimersTest() : TimersTest(std::make_unique<display::HeadlessDisplay>()) {}
    template <typename D>
    explicit TimersTest(std::unique_ptr<D> display) : HeadlessFixture(std::move(display)) {
        // Cleared first, so the log holds only this test's messages.
        WindowProcLog().clear();
        hwnd = CreateRecordingWindow();
    }

    // The program is busy (or asleep) until the virtual clock reads `millis`.
    void AdvanceTo(std::uint64_t millis) { screen->waitForEvent(millis * kMillisecond); }

    // Handles every message due at or before `millis` on the virtual clock, waiting as the loop does.
    void RunUntil(std::uint64_t millis) {
        ::RunUntil(*screen, millis * kMillisecond, [] {
            MSG msg;
            if (PeekMessage(msg)) DispatchMessage(msg);
            else WaitMessage();
        });
    }

    HWND hwnd = 0;
};

// Over a 1000 ms stall, the 10 ms and 25 ms timers deliver one WM_TIMER each. Timer 1's next due
// time is counted from 1000, giving 1010, not from its old rhythm.
TEST_F(TimersTest, ABusyProgramGetsOneTickPerTimerAndNoMakeUpTicks) {
    SetTimer(hwnd, 1, 10);
    SetTimer(hwnd, 2, 25);

    AdvanceTo(1000);

    EXPECT_EQ(Deliveries(TakeAllMessages()), (std::vector<Delivery>{{WM_TIMER, hwnd}, {WM_TIMER, hwnd}}));
    EXPECT_EQ(NextTimerDue(), 1010 * kMillisecond) << "the rhythm starts afresh from the stall";
    AdvanceTo(1010);
    const std::vector<MSG> next = TakeAllMessages();
    // At 1010 only timer 1 is due; timer 2 is next due at 1025.
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].wParam, 1);
}

// Posted messages come first in posting order, then the paint, then the timer, even though the
// timer fell due before all of them.
TEST_F(TimersTest, ATimerFiresOnlyWhenNoPostedMessageOrPaintWaits) {
    const HWND painted = CreateRecordingWindow();
    SetTimer(hwnd, 1, 10);
    AdvanceTo(20);
    PostMessage(hwnd, 0x0400, 0, 0);
    InvalidateWindow(painted);
    PostMessage(hwnd, 0x0401, 0, 0);

    EXPECT_EQ(Deliveries(TakeAllMessages()),
              (std::vector<Delivery>{{0x0400, hwnd}, {0x0401, hwnd}, {WM_PAINT, painted}, {WM_TIMER, hwnd}}));
}

// Dispatched as the loop does, a 1 ms timer leaves exactly one WM_TIMER per millisecond in the
// log: none lost and none doubled.
TEST_F(TimersTest, AOneMillisecondTimerTicksAThousandTimesInAVirtualSecond) {
    SetTimer(hwnd, 1, 1);
    RunUntil(1000);
    EXPECT_EQ(WindowProcLog().size(), 1000u);
    for (const MSG& msg : WindowProcLog()) ASSERT_EQ(msg.message, WM_TIMER);
}

// Timer 1 fell due at 10 but was not taken by 15. Killing it drops that pending tick, and a second
// kill reports FALSE because nothing is left.
TEST_F(TimersTest, KillTimerStopsItsTicksEvenOneAlreadyDue) {
    SetTimer(hwnd, 1, 10);
    AdvanceTo(15);
    EXPECT_EQ(KillTimer(hwnd, 1), TRUE);
    EXPECT_EQ(KillTimer(hwnd, 1), FALSE);
    EXPECT_TRUE(TakeAllMessages().empty());
    EXPECT_EQ(NextTimerDue(), std::nullopt);
}

// Setting the timer again at 8 moves its due time to 8 + 10 = 18 ms.
TEST_F(TimersTest, SettingATimerAgainRestartsItsInterval) {
    SetTimer(hwnd, 1, 10);
    AdvanceTo(8);
    EXPECT_EQ(SetTimer(hwnd, 1, 10), 1);
    EXPECT_EQ(NextTimerDue(), 18 * kMillisecond);
}

// IDs 1..32 succeed and a 33rd gets 0. Setting a running timer again still works, and killing id 7
// frees a slot for 33.
TEST_F(TimersTest, TheSystemHasRoomFor32Timers) {
    for (UINT id = 1; id <= MAX_TIMERS; ++id) ASSERT_EQ(SetTimer(hwnd, id, 100), id);
    EXPECT_EQ(SetTimer(hwnd, 33, 100), 0);
    EXPECT_EQ(SetTimer(hwnd, 5, 50), 5) << "a running timer can still be set again";
    KillTimer(hwnd, 7);
    EXPECT_EQ(SetTimer(hwnd, 33, 100), 33);
}

// With every system timer taken, enabling a TTimer that has a handler raises this message.
TEST_F(TimersTest, ATTimerWithoutAFreeSystemTimerRaisesAnError) {
    for (UINT id = 1; id <= MAX_TIMERS; ++id) SetTimer(hwnd, id, 100);
    Ticker ticker;
    TTimer timer(nullptr);
    // Disabled before the handler is bound, so a system timer is asked for only by the
    // SetEnabled(true) below.
    timer.SetEnabled(false);
    timer.OnTimer = TNotifyEvent::bind<&Ticker::Tick>(&ticker);
    EXPECT_EQ(ErrorOf([&] { timer.SetEnabled(true); }), "Not enough timers available");
}

// A screen that takes a frame every 20 ms and always has one on its way, as
// one that tells when each frame was shown does while the figure moves.
class FramedScreen : public display::HeadlessDisplay {
public:
    static constexpr std::uint64_t frameMicros = 20 * kMillisecond;
    // The next frame boundary strictly after now: at 35 ms it is 40, and at exactly 40 it is 60.
    std::optional<std::uint64_t> nextFrameMicros() override {
        return (monotonicMicros() / frameMicros + 1) * frameMicros;
    }
};

class FramedTimersTest : public TimersTest {
protected:
    FramedTimersTest() : TimersTest(std::make_unique<FramedScreen>()) {}
};

// Each tick takes 70 µs, so a frame's ticks take longer than one interval:
// the rhythm must go on from the ticks owed, not start afresh as after a stall.
TEST_F(FramedTimersTest, TicksDueBeforeTheNextFrameAreMadeTogetherAtItAndNoneIsLost) {
    SetTimer(hwnd, 1, 1);
    int ticks = 0;
    int waits = 0;
    // Each tick advances the clock by 70 µs, so a frame's batch of about 20 ticks takes 1.4 ms,
    // and the clock passes later due times while the batch runs.
    while (ticks < 1000) {
        MSG msg;
        if (!PeekMessage(msg)) {
            ++waits;
            // A wait happens only when nothing is queued, which is between frames.
            WaitMessage();
        } else if (msg.message == WM_TIMER) {
            ++ticks;
            screen->waitForEvent(screen->monotonicMicros() + 70);
        }
    }
    // The 1000th tick falls due at 1000 ms and must be made at that frame, not at the one at 1020.
    EXPECT_LT(screen->monotonicMicros(), 1020 * kMillisecond) << "the 1000th tick missed the frame at 1000 ms";
    // 1000 ticks at 20 per frame need exactly 50 waits, one for each frame.
    EXPECT_EQ(waits, 50) << "not one wake-up a frame";
}

// Even with frames, a stall is not made up: one WM_TIMER at 500, and the next due 1 ms later.
TEST_F(FramedTimersTest, AStallIsStillNotMadeUp) {
    SetTimer(hwnd, 1, 1);
    RunUntil(100);
    AdvanceTo(500);
    EXPECT_EQ(TakeAllMessages().size(), 1u);
    EXPECT_EQ(NextTimerDue(), 501 * kMillisecond);
}

class TTimerTest : public TimersTest {
protected:
    TTimerTest() {
        // Starts disabled, so each test chooses when the 100 ms interval begins.
        timer.SetEnabled(false);
        timer.SetInterval(100);
        timer.OnTimer = TNotifyEvent::bind<&Ticker::Tick>(&ticker);
    }

    // The error box caption is taken from this executable path.
    TApplication app{"/usr/bin/vorlanta"};
    // Records the error boxes shown on the screen, so tests can read their caption and text.
    ErrorBoxWatch errorBoxes{*screen};
    Ticker ticker;
    TTimer timer{nullptr};
};

// Enabled at 0, the timer is due at 100. At 70 a new interval of 50 gives 120, and repeating it at
// 80 keeps 120. Disabling at 90 removes the timer, and re-enabling at 99 restarts it, due at 149.
TEST_F(TTimerTest, SettingEnabledOrIntervalToItsPresentValueDoesNothing) {
    timer.SetEnabled(true);
    const struct {
        std::uint64_t atMillis;
        bool enabled;
        UINT interval;
        std::optional<std::uint64_t> dueMillis;
    } steps[] = {
        {60, true, 100, 100},  // the same values: the running interval is not restarted
        {70, true, 50, 120},   // a new interval starts afresh
        {80, true, 50, 120},  {90, false, 50, std::nullopt}, {95, false, 50, std::nullopt}, {99, true, 50, 149},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.atMillis);
        AdvanceTo(step.atMillis);
        timer.SetEnabled(step.enabled);
        timer.SetInterval(step.interval);
        std::optional<std::uint64_t> due = NextTimerDue();
        EXPECT_EQ(due, step.dueMillis ? std::optional(*step.dueMillis * kMillisecond) : std::nullopt);
    }
}

// Ticks at 100 through 1000 ms make 10 by 1050, and none follow once the timer is disabled.
TEST_F(TTimerTest, OnTimerIsCalledOncePerIntervalWhileEnabled) {
    timer.SetEnabled(true);
    RunUntil(1050);
    EXPECT_EQ(ticker.ticks, 10);
    timer.SetEnabled(false);
    RunUntil(2000);
    EXPECT_EQ(ticker.ticks, 10);
}

// The ticks at 100, 200 and 300 ms each throw. Each error becomes a box whose text ends with a
// full stop added to the message, and the timer stays enabled.
TEST_F(TTimerTest, AnOnTimerErrorGoesToTheErrorBoxAndTheTimerKeepsRunning) {
    timer.OnTimer = TNotifyEvent::bind<&Ticker::Fail>(&ticker);
    timer.SetEnabled(true);
    RunUntil(350);
    EXPECT_EQ(ticker.ticks, 3);
    ASSERT_EQ(errorBoxes.boxes().size(), 3u);
    EXPECT_EQ(errorBoxes.boxes()[0].caption, "vorlanta");
    EXPECT_EQ(errorBoxes.boxes()[0].text, "Tick failed.");
    EXPECT_TRUE(timer.Enabled());
}

}  // namespace
