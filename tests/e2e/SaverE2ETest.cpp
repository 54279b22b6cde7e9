// Saver mode of the real executable: it covers the screen, draws, ignores
// small pointer movements and Alt keys, and ends cleanly on real input.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "E2EFixture.h"
#include "support/PointerWander.h"
#include "support/SaverInputCases.h"

namespace {

class SaverE2ETest : public E2EFixture {
protected:
    // The saver has ended with 0 and given the screen back.
    void expectEndedCleanly(Process& saver) {
        EXPECT_EQ(saver.waitFor(patience), 0) << saver.stderrText();
        EXPECT_TRUE(eventually([&] { return inputIsFree(); })) << "the pointer or keyboard is still grabbed";
        EXPECT_TRUE(eventually([&] { return onlyWindowsFoundAtStart(); })) << "a window of the saver is still mapped";
    }
};

TEST_F(SaverE2ETest, CoversTheScreenWithAWindowNoManagerCanMove) {
    start({"/S"});
    ASSERT_NO_FATAL_FAILURE(awaitSaver());
    EXPECT_TRUE(fullScreenWindow()->overrideRedirect);
}

class SaverEndingMoveTest : public SaverE2ETest, public ::testing::WithParamInterface<EndingMove> {};

// Every position is measured from where the pointer stood at start, never
// from the one before, so the wandering must not add up.
TEST_P(SaverEndingMoveTest, StaysWhileThePointerWandersFivePixelsAndEndsOnTheSixth) {
    Process& saver = start({"/S"});
    ASSERT_NO_FATAL_FAILURE(awaitSaver());
    for (const display::Point p : fivePixelsAround(home)) probe.movePointer(p.x, p.y);
    EXPECT_TRUE(saver.keepsRunningFor(settle)) << "a move of five pixels ended the saver";
    probe.movePointer(home.x + GetParam().by.x, home.y + GetParam().by.y);
    expectEndedCleanly(saver);
}

INSTANTIATE_TEST_SUITE_P(SixPixels, SaverEndingMoveTest,
                         ::testing::Values(EndingMove{"Right", {6, 0}}, EndingMove{"Left", {-6, 0}},
                                           EndingMove{"Down", {0, 6}}, EndingMove{"Up", {0, -6}}),
                         [](const auto& info) { return std::string(info.param.name); });

class SaverEndingKeyTest : public SaverE2ETest, public ::testing::WithParamInterface<EndingKey> {};

TEST_P(SaverEndingKeyTest, EndsOnTheKeyPress) {
    Process& saver = start({"/S"});
    ASSERT_NO_FATAL_FAILURE(awaitSaver());
    tap(GetParam().key);
    expectEndedCleanly(saver);
}

INSTANTIATE_TEST_SUITE_P(Keys, SaverEndingKeyTest,
                         ::testing::Values(EndingKey{"Letter", XK_a}, EndingKey{"ShiftAlone", XK_Shift_L},
                                           EndingKey{"ControlAlone", XK_Control_L}, EndingKey{"Escape", XK_Escape}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaverE2ETest, AltAloneAnAltCombinationAndF10DoNotEndIt) {
    Process& saver = start({"/S"});
    ASSERT_NO_FATAL_FAILURE(awaitSaver());
    TapMenuKeys(probe);
    EXPECT_TRUE(saver.keepsRunningFor(settle)) << "Alt or F10 ended the saver";
    tap(XK_a);
    expectEndedCleanly(saver);
}

}  // namespace
