// vorlanta.scr /s under Wine: it ignores small pointer movements, Alt and
// F10, ends with 0 on real input, and a second copy started meanwhile ends at
// once with 0. What it draws: WindowsFigureE2ETest.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "WineE2EFixture.h"
#include "support/PointerWander.h"
#include "support/SaverInputCases.h"

namespace {

class WindowsSaverE2ETest : public WineE2EFixture {
protected:
    // The saver has ended with 0 and given the screen back.
    void expectEndedCleanly(Process& saver) {
        EXPECT_EQ(saver.waitFor(patience), 0) << saver.stderrText();
        EXPECT_TRUE(eventually([&] { return probe.inputIsFree() && !cover(); }))
            << "the cover or a grab is still there";
    }
};

class WindowsSaverEndingMoveTest : public WindowsSaverE2ETest, public ::testing::WithParamInterface<EndingMove> {};

// Every position is measured from where the pointer stood at start, never
// from the one before, so the wandering must not add up.
TEST_P(WindowsSaverEndingMoveTest, StaysWhileThePointerWandersFivePixelsAndEndsOnTheSixth) {
    Process& saver = start({"/s"});
    ASSERT_NO_FATAL_FAILURE(awaitSaver());
    for (const display::Point p : fivePixelsAround(home)) probe.movePointer(p.x, p.y);
    EXPECT_TRUE(saver.keepsRunningFor(settle)) << "a move of five pixels ended the saver";
    probe.movePointer(home.x + GetParam().by.x, home.y + GetParam().by.y);
    expectEndedCleanly(saver);
}

INSTANTIATE_TEST_SUITE_P(SixPixels, WindowsSaverEndingMoveTest,
                         ::testing::Values(EndingMove{"Right", {6, 0}}, EndingMove{"Up", {0, -6}}),
                         [](const auto& info) { return std::string(info.param.name); });

class WindowsSaverEndingKeyTest : public WindowsSaverE2ETest, public ::testing::WithParamInterface<EndingKey> {};

TEST_P(WindowsSaverEndingKeyTest, EndsOnTheKeyPress) {
    Process& saver = start({"/s"});
    ASSERT_NO_FATAL_FAILURE(awaitSaver());
    tap(GetParam().key);
    expectEndedCleanly(saver);
}

INSTANTIATE_TEST_SUITE_P(Keys, WindowsSaverEndingKeyTest,
                         ::testing::Values(EndingKey{"Letter", XK_a}, EndingKey{"ShiftAlone", XK_Shift_L},
                                           EndingKey{"Escape", XK_Escape}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowsSaverE2ETest, AltAloneAnAltCombinationAndF10DoNotEndIt) {
    Process& saver = start({"/s"});
    ASSERT_NO_FATAL_FAILURE(awaitSaver());
    TapMenuKeys(probe);
    EXPECT_TRUE(saver.keepsRunningFor(settle)) << "Alt or F10 ended the saver";
    tap(XK_a);
    expectEndedCleanly(saver);
}

struct SecondStart {
    const char* name;
    std::vector<std::string> arguments;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SecondStart& c, std::ostream* out) { *out << c.name; }

class WindowsSecondCopyTest : public WindowsSaverE2ETest, public ::testing::WithParamInterface<SecondStart> {};

TEST_P(WindowsSecondCopyTest, EndsAtOnceWithZeroShowingNothingAndLeavesTheSaverAlone) {
    Process& first = start({"/s"});
    ASSERT_NO_FATAL_FAILURE(awaitSaver());
    const Window shown = cover()->id;
    Process& second = start(GetParam().arguments);
    EXPECT_EQ(second.waitFor(patience), 0) << second.stderrText();
    EXPECT_EQ(windowsOf("vorlanta.scr").size(), 1u) << "the second copy showed a window";
    EXPECT_TRUE(first.keepsRunningFor(settle));
    ASSERT_TRUE(cover());
    EXPECT_EQ(cover()->id, shown);
}

INSTANTIATE_TEST_SUITE_P(Modes, WindowsSecondCopyTest,
                         ::testing::Values(SecondStart{"Saver", {"/s"}}, SecondStart{"Dialog", {"/c"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
