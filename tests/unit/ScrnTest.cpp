// The saver window's figure and input watch, driven handler by handler.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "HeadlessFixture.h"
#include "forms/TApplication.h"
#include "saver/Scrn.h"
#include "settings/Cfg.h"
#include "support/SettingsFolder.h"
#include "support/TempFolder.h"
#include "winapi/Cursor.h"
#include "winapi/MessageQueue.h"
#include "winapi/Messages.h"

using namespace Scrn;

class ScrnTest : public HeadlessFixture {
protected:
    ScrnTest() {
        Application->CreateForm(CfgFrm);  // the dialog is the main form, as in settings mode
        Application->CreateForm(ScrnFrm);
    }
    ~ScrnTest() override { app.reset(); }

    // Places one coordinate with its step and runs one tick.
    void tickWith(int index, std::int16_t coordinate, std::int16_t step) {
        Points[index] = coordinate;
        Steps[index] = step;
        ScrnFrm->tmrTickTimer(nullptr);
    }

    TempFolder settingsFolder{"scrn"};  // empty: no stored speed
    ScopedSettingsFolder settings{settingsFolder.path()};
    std::unique_ptr<TApplication> app = std::make_unique<TApplication>("vorlanta");
};

TEST_F(ScrnTest, TheIntervalFollowsTheSpeed) {
    const int intervals[] = {811, 721, 631, 541, 451, 361, 271, 181, 91, 1};
    for (int speed = 1; speed <= 10; ++speed) {
        CfgFrm->spnSpeed->SetValue(speed);
        ScrnFrm->Show();
        EXPECT_EQ(ScrnFrm->tmrTick->Interval(), intervals[speed - 1]) << "speed " << speed;
        EXPECT_TRUE(ScrnFrm->tmrTick->Enabled());
        ScrnFrm->Hide();
        EXPECT_FALSE(ScrnFrm->tmrTick->Enabled());
    }
}

TEST_F(ScrnTest, TheColourCountsUpByThreeAndWraps) {
    struct Case {
        std::int32_t before;
        std::int32_t drawn;
    };
    const Case cases[] = {
        {16200000, 16200003},              // tick 1 after creation
        {16200000 + 3 * 33333, 16300002},  // tick 33,334
        {16300002, 3},                     // tick 33,335: past 16,300,000 the counter restarts
        {16300000, 16300003},              // 16,300,000 itself is not past the limit
        {3 + 3 * 5433332, 16300002},       // the last colour of a cycle
    };
    for (const Case& c : cases) {
        LineColor = c.before;
        ScrnFrm->tmrTickTimer(nullptr);
        EXPECT_EQ(LineColor, c.drawn) << "from " << c.before;
    }
}

TEST_F(ScrnTest, StartupSeedsStepsAndCornersInsideTheDesignedArea) {
    std::set<int> seen;
    for (std::int64_t seed = 0; seed < 200; ++seed) {
        screen->setWallClock(seed * 7919);
        ScrnFrm->startup(nullptr);
        EXPECT_EQ(AreaWidth, 376);
        EXPECT_EQ(AreaHeight, 206);
        EXPECT_EQ(LineColor, 16200000);
        for (int i = 0; i < 8; ++i) {
            EXPECT_TRUE(Steps[i] >= -10 && Steps[i] <= 9 && Steps[i] != 0) << Steps[i];
            seen.insert(Steps[i]);
            EXPECT_GE(Points[i], 0);
            EXPECT_LT(Points[i], i % 2 == 0 ? 376 : 206);
        }
    }
    EXPECT_EQ(seen.size(), 19u) << "every step from -10 to 9 but 0 occurs";
}

TEST_F(ScrnTest, SameTimeOfDayGivesTheSameFigure) {
    screen->setWallClock(123456);
    ScrnFrm->startup(nullptr);
    std::int16_t first[8];
    std::copy(std::begin(Points), std::end(Points), first);
    ScrnFrm->startup(nullptr);
    EXPECT_TRUE(std::equal(std::begin(Points), std::end(Points), first));
}

TEST_F(ScrnTest, ACoordinateTurnsBackOnlyOutsideOneToExtentMinusOne) {
    // The window is at its designed size: extent 376 across, 206 down.
    struct Case {
        int index;
        std::int16_t start, step;
        std::int16_t moved;
        bool reversed;
    };
    const Case cases[] = {
        {0, 2, -1, 1, false},                                                    // 1 is inside
        {0, 1, -1, 0, true},                                                     // 0 is outside
        {0, 374, 1, 375, false},                                                 // E - 1 is inside
        {0, 375, 1, 376, true},                                                  // E is outside
        {1, 204, 1, 205, false}, {1, 205, 1, 206, true}, {1, 5, -10, -5, true},  // drawn past the edge, not clamped
        {0, 370, 9, 379, true},
    };
    for (const Case& c : cases) {
        tickWith(c.index, c.start, c.step);
        EXPECT_EQ(Points[c.index], c.moved) << "from " << c.start << " by " << c.step;
        EXPECT_EQ(Steps[c.index], c.reversed ? -c.step : c.step) << "from " << c.start << " by " << c.step;
    }
}

TEST_F(ScrnTest, ACoordinateThatStartsOutsideAlternates) {
    tickWith(0, 0, -3);
    for (int tick = 0; tick < 6; ++tick) {
        EXPECT_EQ(Points[0], tick % 2 == 0 ? -3 : 0);
        ScrnFrm->tmrTickTimer(nullptr);
    }
}

// Only an axis that shrank brings its corners to the new edge; a corner just
// past an edge that stayed is mid-bounce and keeps its place.
TEST_F(ScrnTest, ACornerLeftOutsideByAShrinkingWindowComesBackInside) {
    ScrnFrm->tmrTickTimer(nullptr);  // the area is the designed 376 x 206
    Points[0] = 300, Steps[0] = 7;
    Points[1] = 208, Steps[1] = -3;  // past the bottom, on its way back
    ScrnFrm->SetClientSize(200, 206);
    ScrnFrm->tmrTickTimer(nullptr);
    EXPECT_EQ(Points[0], 206) << "from the new edge, 199, by 7";
    EXPECT_EQ(Points[1], 205);
    for (int tick = 0; tick < 3; ++tick) ScrnFrm->tmrTickTimer(nullptr);
    EXPECT_EQ(Points[0], 185) << "turned back and went on inwards";
}

TEST_F(ScrnTest, StateSurvivesHideAndShow) {
    ScrnFrm->Show();
    ScrnFrm->tmrTickTimer(nullptr);
    const std::int32_t color = LineColor;
    const std::int16_t x0 = Points[0];
    ScrnFrm->Hide();
    ScrnFrm->Show();
    EXPECT_EQ(LineColor, color);
    EXPECT_EQ(Points[0], x0);
    ScrnFrm->tmrTickTimer(nullptr);
    EXPECT_EQ(LineColor, color + 3);
}

TEST_F(ScrnTest, ShowAndHideLeaveTheCursorCountAsTheyFoundIt) {
    for (int before : {0, -1, -3}) {
        ResetCursor();
        for (int count = 0; count > before; --count) ShowCursor(FALSE);
        ScrnFrm->Show();
        EXPECT_EQ(ShowCursor(TRUE), before) << "lowered by one while shown";
        ShowCursor(FALSE);
        ScrnFrm->Hide();
        EXPECT_EQ(ShowCursor(TRUE), before + 1) << "back where it was after the hide";
    }
}

struct WatchCase {
    const char* name;
    UINT message;
    WORD x, y;  // lParam words for a mouse move
    bool closes;
};

class WatchTest : public ScrnTest, public ::testing::WithParamInterface<WatchCase> {};

// StartCursor is where the pointer was at show: (100, 200).
TEST_P(WatchTest, DecidesFromTheMessageAlone) {
    const WatchCase c = GetParam();
    screen->movePointer({100, 200});
    ScrnFrm->Show();
    ASSERT_EQ(StartCursor.x, 100);
    MSG msg;
    msg.hwnd = ScrnFrm->Handle();
    msg.message = c.message;
    msg.lParam = MAKELPARAM(c.x, c.y);
    bool handled = false;
    ScrnFrm->AppMessage(msg, handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(!ScrnFrm->Visible(), c.closes);
    EXPECT_EQ(static_cast<bool>(Application->OnMessage), !c.closes) << "a close removes the watch";
}

INSTANTIATE_TEST_SUITE_P(
    Messages, WatchTest,
    ::testing::Values(
        WatchCase{"MoveWithinFive", WM_MOUSEMOVE, 105, 205, false},
        WatchCase{"MoveWithinFiveBack", WM_MOUSEMOVE, 95, 195, false},
        WatchCase{"SixAcross", WM_MOUSEMOVE, 106, 200, true}, WatchCase{"SixBack", WM_MOUSEMOVE, 94, 200, true},
        WatchCase{"SixDown", WM_MOUSEMOVE, 100, 206, true}, WatchCase{"SixUp", WM_MOUSEMOVE, 100, 194, true},
        WatchCase{"NegativeWordIsFarAway", WM_MOUSEMOVE, 0xFFFF, 200, true},
        WatchCase{"KeyDown", WM_KEYDOWN, 0, 0, true}, WatchCase{"Activate", WM_ACTIVATE, 0, 0, true},
        WatchCase{"ActivateApp", WM_ACTIVATEAPP, 0, 0, true}, WatchCase{"NcActivate", WM_NCACTIVATE, 0, 0, true},
        WatchCase{"KeyUp", WM_KEYUP, 0, 0, false}, WatchCase{"Char", WM_CHAR, 0, 0, false},
        WatchCase{"SysKeyDown", WM_SYSKEYDOWN, 0, 0, false}, WatchCase{"Timer", WM_TIMER, 0, 0, false},
        WatchCase{"Paint", WM_PAINT, 0, 0, false}, WatchCase{"LeftDown", WM_LBUTTONDOWN, 100, 200, false},
        WatchCase{"LeftUp", WM_LBUTTONUP, 100, 200, false}, WatchCase{"LeftDouble", WM_LBUTTONDBLCLK, 100, 200, false},
        WatchCase{"RightDown", WM_RBUTTONDOWN, 100, 200, false},
        WatchCase{"MiddleDouble", WM_MBUTTONDBLCLK, 100, 200, false}),
    [](const ::testing::TestParamInfo<WatchCase>& info) { return info.param.name; });

// Where no pointer position is known at show, the first mouse move sets the
// start point and the watch measures from there; a later show with a known
// position measures from that again.
TEST_F(ScrnTest, WithNoPositionAtShowTheFirstMoveIsTheStart) {
    const struct {
        WORD x, y;
        bool closes;
    } cases[] = {{500, 400, false}, {505, 405, false}, {506, 400, true}};
    screen->forgetPointer();
    ScrnFrm->Show();
    for (const auto& c : cases) {
        MSG msg;
        msg.hwnd = ScrnFrm->Handle();
        msg.message = WM_MOUSEMOVE;
        msg.lParam = MAKELPARAM(c.x, c.y);
        bool handled = false;
        ScrnFrm->AppMessage(msg, handled);
        EXPECT_EQ(!ScrnFrm->Visible(), c.closes) << c.x << "," << c.y;
    }
    screen->movePointer({10, 20});
    ScrnFrm->Show();
    EXPECT_TRUE(StartCursorKnown);
    EXPECT_EQ(StartCursor.x, 10);
    EXPECT_EQ(StartCursor.y, 20);
}

TEST_F(ScrnTest, AHiddenWindowClosedAgainChangesNothing) {
    ScrnFrm->Show();
    ScrnFrm->Close();
    ScrnFrm->Close();
    EXPECT_EQ(ShowCursor(FALSE), -1) << "FormHide ran once";
}
