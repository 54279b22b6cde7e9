/*
 * Tests ShowCursor, ResetCursor and GetCursorPos against the headless display. CursorDisplay
 * records each setCursorHidden call, so a test can check that the display only hears of real
 * changes. CursorTest builds the fixture around that subclass and casts the fixture's screen back
 * to it. The position tests move or forget the pointer on the display and read it back through
 * GetCursorPos.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HeadlessFixture.h"
#include "winapi/Cursor.h"

namespace {

// Writes down every time the pointer is hidden or shown, so that a test can
// tell how often the display was told.
class CursorDisplay : public display::HeadlessDisplay {
public:
    // Records the call before forwarding it, so the base display still keeps the hidden state that
    // cursorHidden reports.
    void setCursorHidden(bool hidden) override {
        told.push_back(hidden);
        HeadlessDisplay::setCursorHidden(hidden);
    }
    std::vector<bool> told;
};

class CursorTest : public HeadlessFixture {
protected:
    // Delegates so that the fixture owns a CursorDisplay, which is what makes the static_cast in
    // Display valid.
    CursorTest() : CursorTest(std::make_unique<CursorDisplay>()) {}
    explicit CursorTest(std::unique_ptr<CursorDisplay> display) : HeadlessFixture(std::move(display)) {}

    CursorDisplay& Display() { return static_cast<CursorDisplay&>(*screen); }
};

// The count starts at 0. Two hides take it to -2, one show leaves it hidden at -1, and the next
// shows it at 0. Going up to 1 and back to 0 tells the display nothing.
TEST_F(CursorTest, TheCursorIsHiddenExactlyWhileItsCountIsBelowZero) {
    const struct {
        BOOL show;
        int count;
        bool hidden;
    } steps[] = {
        {FALSE, -1, true}, {FALSE, -2, true}, {TRUE, -1, true},  {TRUE, 0, false},
        {TRUE, 1, false},  {FALSE, 0, false}, {FALSE, -1, true}, {TRUE, 0, false},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(ShowCursor(step.show), step.count);
        EXPECT_EQ(Display().cursorHidden(), step.hidden) << "at count " << step.count;
    }
    EXPECT_EQ(Display().told, (std::vector<bool>{true, false, true, false}))
        << "the display hears only of crossings between 0 and -1";
}

TEST_F(CursorTest, ResettingStartsTheCountAtZero) {
    ShowCursor(FALSE);
    // ShowCursor(FALSE) left the count at -1. After the reset, one show gives 1 rather than 0.
    ResetCursor();
    EXPECT_EQ(ShowCursor(TRUE), 1);
}

TEST_F(CursorTest, GetCursorPosGivesTheScreenPosition) {
    const struct {
        display::Point at;
        std::int16_t x, y;
    } cases[] = {{{0, 0}, 0, 0}, {{1023, 767}, 1023, 767}, {{-5, 3}, -5, 3}};
    for (const auto& c : cases) {
        screen->movePointer(c.at);
        POINT point;
        EXPECT_EQ(GetCursorPos(point), TRUE);
        EXPECT_EQ(point.x, c.x);
        EXPECT_EQ(point.y, c.y);
    }
}

TEST_F(CursorTest, GetCursorPosFailsWhileNoPositionIsKnown) {
    screen->forgetPointer();
    // The preset values show whether a failing call writes to the point.
    POINT point{7, 8};
    EXPECT_EQ(GetCursorPos(point), FALSE);
    EXPECT_EQ(point.x, 7) << "the point is left alone";
    screen->movePointer({1, 2});
    EXPECT_EQ(GetCursorPos(point), TRUE);
    EXPECT_EQ(point.x, 1);
}

}  // namespace
