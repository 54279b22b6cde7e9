// When a held key repeats: the compositor's delay before the first repeat,
// its rate after, one repeat for a program held up past several intervals,
// and the repeat's end.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "display/wayland/KeyRepeat.h"

using display::wayland::KeyRepeat;

namespace {

constexpr std::uint32_t keyA = 38, keyB = 56;
constexpr std::uint64_t pressedAt = 1'000'000;  // microseconds

struct Case {
    const char* name;
    int rate;
    int delayMillis;
    std::vector<std::uint64_t> readAt;  // after pressedAt, in the order read
    std::vector<int> due;               // the repeats due at each
};

class KeyRepeatTiming : public testing::TestWithParam<Case> {};

TEST_P(KeyRepeatTiming, RepeatsAsTheCompositorAsks) {
    const Case& c = GetParam();
    KeyRepeat repeat;
    repeat.setTiming(c.rate, c.delayMillis);
    repeat.press(keyA, pressedAt);
    std::vector<int> due;
    for (std::uint64_t at : c.readAt) due.push_back(repeat.due(pressedAt + at));
    EXPECT_EQ(due, c.due);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyRepeatTiming,
    testing::Values(
        // 25 a second: one every 40 ms once 600 ms have passed.
        Case{"NoneBeforeTheDelay", 25, 600, {599'999}, {0}},
        Case{"FirstAtTheDelayThenAtTheRate", 25, 600, {600'000, 639'999, 640'000, 680'000}, {1, 0, 1, 1}},
        Case{"TwoDueWithinOneInterval", 25, 600, {600'000, 680'000}, {1, 2}},
        // A program held up for a second repeats once, then keeps the rate from then on.
        Case{"OnceAfterAStall", 25, 600, {600'000, 1'600'000, 1'640'000}, {1, 1, 1}},
        Case{"RateZeroNeverRepeats", 0, 600, {600'000, 5'000'000}, {0, 0}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(KeyRepeat, EndsOnlyWithTheReleaseOfTheRepeatingKey) {
    KeyRepeat repeat;
    repeat.press(keyA, pressedAt);
    repeat.release(keyB);
    EXPECT_TRUE(repeat.next().has_value());
    repeat.release(keyA);
    EXPECT_EQ(repeat.next(), std::nullopt);
    EXPECT_EQ(repeat.due(pressedAt + 10'000'000), 0);
}

TEST(KeyRepeat, TheCompositorTurningRepeatOffEndsARepeatUnderWay) {
    KeyRepeat repeat;
    repeat.setTiming(25, 600);
    repeat.press(keyA, pressedAt);
    repeat.setTiming(0, 600);
    EXPECT_EQ(repeat.due(pressedAt + 600'000), 0);
    EXPECT_EQ(repeat.next(), std::nullopt);
}

TEST(KeyRepeat, TellsWhenTheNextRepeatIsDue) {
    KeyRepeat repeat;
    repeat.setTiming(10, 250);
    EXPECT_EQ(repeat.next(), std::nullopt);
    repeat.press(keyA, pressedAt);
    EXPECT_EQ(repeat.next(), pressedAt + 250'000);
    repeat.due(pressedAt + 250'000);
    EXPECT_EQ(repeat.next(), pressedAt + 350'000);
}

}  // namespace
