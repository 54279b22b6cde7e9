// Saver mode from start to end on the headless display.
#include <csignal>
#include <cstring>
#include <string>

#include "ProgramFixture.h"
#include "app/Identity.h"
#include "display/Keys.h"
#include "forms/TApplication.h"
#include "saver/Scrn.h"
#include "settings/Cfg.h"
#include "winapi/Cursor.h"
#include "winapi/Instance.h"
#include "winapi/Signals.h"

namespace {

// Microseconds in a millisecond, the unit of the display's virtual clock.
constexpr std::uint64_t ms = 1000;
// The pointer is placed here before each run, and every move below is measured from this point.
const display::Point start{500, 400};

// When the program ended, on the virtual clock.
std::uint64_t endTime(display::HeadlessDisplay* screen) { return screen->monotonicMicros(); }

}  // namespace

class SaverScenario : public ProgramFixture {};

// The saver must cover the whole screen, hide the cursor and grab input, all while its timer runs
// at the fastest interval of 1 for the default speed. The key at 100 ms then ends the run.
TEST_F(SaverScenario, CoversTheScreenHidesTheCursorAndAnimates) {
    screen->movePointer(start);
    bool checked = false;
    screen->at(100 * ms, [&](display::HeadlessDisplay& s) {
        ASSERT_NE(ScrnFrm, nullptr);
        EXPECT_TRUE(ScrnFrm->Visible());
        EXPECT_FALSE(CfgFrm->Visible());
        EXPECT_EQ(ScrnFrm->ClientWidth(), 1024);
        EXPECT_EQ(ScrnFrm->ClientHeight(), 768);
        EXPECT_TRUE(s.cursorHidden());
        EXPECT_NE(s.grabbed(), 0u);
        EXPECT_EQ(Application->Title, "Plenwyre Vorlanta Screen Saver");
        EXPECT_EQ(s.applicationTitle(), "Plenwyre Vorlanta Screen Saver");
        EXPECT_EQ(ScrnFrm->tmrTick->Interval(), 1);
        // About one tick per millisecond, each adding 3 to the colour.
        EXPECT_NEAR((Scrn::LineColor - 16200000) / 3, 100, 2);
        checked = true;
        s.pressKey('A', display::Modifiers{}, U'a');
    });
    EXPECT_EQ(run({"/S"}), 0);
    EXPECT_TRUE(checked);
    // After the run, everything taken from the user has to be back: the cursor is shown and no
    // window holds the grab.
    EXPECT_FALSE(screen->cursorHidden());
    EXPECT_EQ(screen->grabbed(), 0u);
    // The cursor call lowers the display count and returns the new count, so -1 means the count
    // was 0: every hide the saver made was matched by a show.
    EXPECT_EQ(ShowCursor(FALSE), -1) << "the cursor display count is back where it started";
}

// An offset from `start` and whether moving the pointer there ends the saver.
struct PointerCase {
    int dx, dy;
    bool ends;
};

class SaverPointer : public SaverScenario, public ::testing::WithParamInterface<PointerCase> {};

// The move comes at 50 ms and Q at 150 ms as the fallback end, so the virtual time at the end
// tells which of the two ended the run.
TEST_P(SaverPointer, EndsOnlyBeyondFivePixelsOnAnAxis) {
    const PointerCase c = GetParam();
    screen->movePointer(start);
    screen->at(50 * ms, [&](display::HeadlessDisplay& s) { s.movePointer({start.x + c.dx, start.y + c.dy}); });
    screen->at(150 * ms, [](display::HeadlessDisplay& s) { s.pressKey('Q'); });
    EXPECT_EQ(run({"/s"}), 0);
    EXPECT_EQ(endTime(screen), c.ends ? 50 * ms : 150 * ms);
}

// The limit is per axis, not a distance: (5,5) lies about 7.07 pixels away yet keeps the saver up,
// while (6,0) ends it.
INSTANTIATE_TEST_SUITE_P(Moves, SaverPointer,
                         ::testing::Values(PointerCase{5, 5, false}, PointerCase{-5, -5, false},
                                           PointerCase{5, -5, false}, PointerCase{6, 0, true}, PointerCase{-6, 0, true},
                                           PointerCase{0, 6, true}, PointerCase{0, -6, true},
                                           PointerCase{3, 100, true}));

// Each offset, (i*7)%11-5 and (i*5)%11-5, lies in -5..5. For i=2 that is (-2,5), and from i=2 to
// i=3 x jumps from -2 to +5. So the saver must measure from where the pointer started, not from
// its previous position, or it would end before the 2500 ms key.
TEST_F(SaverScenario, WanderingWithinFivePixelsNeverEndsIt) {
    screen->movePointer(start);
    for (int i = 1; i <= 200; ++i) {
        screen->at(i * 10 * ms, [i](display::HeadlessDisplay& s) {
            s.movePointer({start.x + (i * 7) % 11 - 5, start.y + (i * 5) % 11 - 5});
        });
    }
    screen->at(2500 * ms, [](display::HeadlessDisplay& s) { s.pressKey('Q'); });
    EXPECT_EQ(run({"/S"}), 0);
    EXPECT_EQ(endTime(screen), 2500 * ms);
}

// A named input sent at 50 ms and whether it ends the saver.
struct InputCase {
    const char* name;
    void (*act)(display::HeadlessDisplay&);
    bool ends;
};

class SaverInput : public SaverScenario, public ::testing::WithParamInterface<InputCase> {};

TEST_P(SaverInput, EndsOnKeyDownsButNotOnSystemKeysOrButtons) {
    screen->movePointer(start);
    screen->at(50 * ms, GetParam().act);
    screen->at(150 * ms, [](display::HeadlessDisplay& s) { s.pressKey('Q'); });
    EXPECT_EQ(run({"/S"}), 0);
    EXPECT_EQ(endTime(screen), GetParam().ends ? 50 * ms : 150 * ms);
}

// Any key down ends the saver, Shift, Ctrl and Escape alone included. Alt alone, Alt+Tab, F10, a
// lone key release and clicks of any button do not.
INSTANTIATE_TEST_SUITE_P(
    Input, SaverInput,
    ::testing::Values(
        InputCase{"Letter", [](display::HeadlessDisplay& s) { s.pressKey('A', display::Modifiers{}, U'a'); }, true},
        InputCase{"ShiftAlone",
                  [](display::HeadlessDisplay& s) { s.pressKey(display::vk::Shift, display::Modifiers::Shift); }, true},
        InputCase{"CtrlAlone",
                  [](display::HeadlessDisplay& s) { s.pressKey(display::vk::Control, display::Modifiers::Control); },
                  true},
        InputCase{"Escape", [](display::HeadlessDisplay& s) { s.pressKey(display::vk::Escape); }, true},
        InputCase{"AltAlone",
                  [](display::HeadlessDisplay& s) { s.pressKey(display::vk::Menu, display::Modifiers::Alt); }, false},
        InputCase{"AltTab", [](display::HeadlessDisplay& s) { s.pressKey(display::vk::Tab, display::Modifiers::Alt); },
                  false},
        InputCase{"F10", [](display::HeadlessDisplay& s) { s.pressKey(display::vk::F10); }, false},
        InputCase{"KeyUpOnly", [](display::HeadlessDisplay& s) { s.releaseKey('A'); }, false},
        InputCase{"LeftClick",
                  [](display::HeadlessDisplay& s) {
                      // Buttons are numbered left 1, middle 2 and right 3, as the case names show.
                      s.pressButton(1);
                      s.releaseButton(1);
                  },
                  false},
        InputCase{"RightClick",
                  [](display::HeadlessDisplay& s) {
                      s.pressButton(3);
                      s.releaseButton(3);
                  },
                  false},
        InputCase{"MiddleClick",
                  [](display::HeadlessDisplay& s) {
                      s.pressButton(2);
                      s.releaseButton(2);
                  },
                  false}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return info.param.name; });

// Right after Close, even after a second Close, the window, its timer and the message handler are
// all still in place. Yet the run ends at exactly 40 ms with the cursor back.
TEST_F(SaverScenario, ClosingOnlyAsksTheLoopToEndAndTheWindowStaysUp) {
    screen->movePointer(start);
    bool stayedUp = false;
    screen->at(40 * ms, [&](display::HeadlessDisplay&) {
        ScrnFrm->Close();
        ScrnFrm->Close();  // a second request does no harm
        // Converting OnMessage to bool checks that a handler is still installed.
        stayedUp = ScrnFrm->Visible() && ScrnFrm->tmrTick->Enabled() && static_cast<bool>(Application->OnMessage);
    });
    EXPECT_EQ(run({"/S"}), 0);
    EXPECT_TRUE(stayedUp);
    EXPECT_EQ(endTime(screen), 40 * ms);
    EXPECT_FALSE(screen->cursorHidden());
}

// The first key ends the saver, and the move and key after it reach it before the loop ends. The
// cursor count must still come back to exactly where it was, with no second show.
TEST_F(SaverScenario, InputAfterTheClosingInputEndsTheProgramOnce) {
    screen->movePointer(start);
    screen->at(40 * ms, [](display::HeadlessDisplay& s) {
        s.pressKey('A');
        s.movePointer({start.x + 50, start.y});
        s.pressKey('B');
    });
    EXPECT_EQ(run({"/S"}), 0);
    EXPECT_EQ(ShowCursor(FALSE), -1);
}

namespace {

// Checks that the saver window shows the current figure, lit in the current
// colour, and nothing of an earlier one; gives that colour.
display::Color expectOnlyTheCurrentFigure(display::HeadlessDisplay& s) {
    // The grabbed window is the saver's, and its pixels are what it has drawn so far.
    const display::Image& image = s.pixels(s.grabbed());
    const auto lit = static_cast<display::Color>(Scrn::LineColor);
    std::size_t litPixels = 0;
    std::size_t strayPixels = 0;
    display::Color stray = 0;
    // Black (0) is the background, so any colour that is neither black nor the current one is left
    // over from an earlier tick's figure.
    for (display::Color c : image.pixels) {
        if (c == lit) ++litPixels;
        else if (c != 0) {
            ++strayPixels;
            stray = c;
        }
    }
    EXPECT_GT(litPixels, 0u) << "the figure is not drawn";
    EXPECT_EQ(strayPixels, 0u) << "pixels of an earlier figure were left on the screen, of colour " << stray;
    // A line covers its first point: the corners P0, P1 and P2 each begin one.
    for (int corner = 0; corner < 3; ++corner) {
        // Points holds x,y pairs one after the other, so corner n is at indices 2n and 2n+1.
        const int x = Scrn::Points[2 * corner];
        const int y = Scrn::Points[2 * corner + 1];
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;  // a corner past the edge
        EXPECT_EQ(image.at(x, y), lit) << "corner " << corner << " at " << x << "," << y;
    }
    return lit;
}

}  // namespace

// Both checks must find a clean figure. The colour at 400 ms must differ from the one at 300 ms,
// so the second check looks at a later figure drawn over an erased one.
TEST_F(SaverScenario, EraseRestoresEveryPixelOfThePreviousFigure) {
    screen->movePointer(start);
    display::Color earlier = 0;
    bool checked = false;
    screen->at(300 * ms, [&](display::HeadlessDisplay& s) { earlier = expectOnlyTheCurrentFigure(s); });
    screen->at(400 * ms, [&](display::HeadlessDisplay& s) {
        EXPECT_NE(expectOnlyTheCurrentFigure(s), earlier) << "the figure has moved on since";
        checked = true;
        s.pressKey('Q');
    });
    EXPECT_EQ(run({"/S"}), 0);
    EXPECT_TRUE(checked);
}

TEST_F(SaverScenario, ASecondCopyEndsAtOnceAndTouchesNothing) {
    // The test plays the first copy: it holds the lock for the display the program would open.
    ASSERT_FALSE(PreviousInstanceRunning(identity::ModuleName, displayIdentity()));
    // With the lock already held by the test, the run must end with 0 at once.
    EXPECT_EQ(run({"/S"}), 0);
    EXPECT_FALSE(opened) << "the second copy must not even open the display";
    // Releases the lock taken above so it does not stay held after this test.
    ReleaseInstance();
}

#ifndef _WIN32
// Windows has no such signals: what ends a program there from outside comes on
// a thread of the system's, which a scenario cannot raise.
class SaverSignal : public SaverScenario, public ::testing::WithParamInterface<int> {};

// The end that a termination signal asks for is the normal one: what the
// saver took from the user comes back before the program's end.
TEST_P(SaverSignal, TerminationSignalEndsTheSaverTheNormalWay) {
    // Installs the program's handling of these signals before the run, so the signal raised below
    // is caught instead of ending the test process.
    WatchTerminationSignals();
    bool raised = false;
    screen->at(100 * ms, [&](display::HeadlessDisplay& s) {
        EXPECT_TRUE(s.cursorHidden());
        EXPECT_NE(s.grabbed(), 0u);
        // Raised from the loop's own callback while the saver holds the cursor and grab. The run
        // must then end at exactly 100 ms with both given back.
        raise(GetParam());
        raised = true;
    });
    EXPECT_EQ(run({"/S"}), 0);
    EXPECT_TRUE(raised);
    EXPECT_EQ(endTime(screen), 100 * ms);
    EXPECT_FALSE(screen->cursorHidden());
    EXPECT_EQ(screen->grabbed(), 0u);
}

// Names each case by sigabbrev_np, the glibc name without "SIG", for example TERM.
INSTANTIATE_TEST_SUITE_P(Signals, SaverSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });
#endif
