/*
 * Tests DoubleClickDetector::press, which takes a window, a button, a millisecond time and a
 * position, and reports whether the press completes a double click. The parameterised suite makes
 * one left press on window 1 at time 1000 and place (50, 50). It then checks a second press
 * against the limits on time, distance, button and window. The sequence tests show that a detected
 * double click is used up, so a third press starts a new pair. They also show that times are
 * compared correctly across a 32-bit wrap.
 */
#include <gtest/gtest.h>

#include "winapi/DoubleClickDetector.h"

using display::Point;

namespace {
constexpr unsigned long firstTime = 1000;
const Point firstPlace{50, 50};
}  // namespace

namespace {
struct SecondPress {
    const char* what;
    display::WindowId window;
    int button;
    unsigned long time;
    Point position;
    bool isDouble;
};
// Names the case in the test's name.
void PrintTo(const SecondPress& p, std::ostream* os) { *os << p.what; }
}  // namespace

class DoubleClickDetectorTest : public ::testing::TestWithParam<SecondPress> {};

TEST_P(DoubleClickDetectorTest, SecondPressAfterALeftClickOnWindowOne) {
    DoubleClickDetector detector;
    // The first press can never be a double click, since no press comes before it.
    ASSERT_FALSE(detector.press(1, 1, firstTime, firstPlace));
    const SecondPress& p = GetParam();
    EXPECT_EQ(detector.press(p.window, p.button, p.time, p.position), p.isDouble) << p.what;
}

// The cases sit on either side of each limit: 500 ms passes and 501 fails; 2 px off on each axis
// passes and 3 px fails.
INSTANTIATE_TEST_SUITE_P(Presses, DoubleClickDetectorTest,
                         ::testing::Values(SecondPress{"same place soon", 1, 1, firstTime + 200, firstPlace, true},
                                           SecondPress{"at the time limit", 1, 1, firstTime + 500, firstPlace, true},
                                           SecondPress{"too late", 1, 1, firstTime + 501, firstPlace, false},
                                           SecondPress{"2 px off both ways", 1, 1, firstTime + 100, {52, 48}, true},
                                           SecondPress{"3 px off", 1, 1, firstTime + 100, {53, 50}, false},
                                           SecondPress{"another button", 1, 3, firstTime + 100, firstPlace, false},
                                           SecondPress{"another window", 2, 1, firstTime + 100, firstPlace, false}));

TEST(DoubleClickDetectorSequenceTest, ThirdPressStartsAfresh) {
    DoubleClickDetector detector;
    EXPECT_FALSE(detector.press(1, 1, 0, firstPlace));
    EXPECT_TRUE(detector.press(1, 1, 100, firstPlace));
    // This press comes 100 ms after the one at 100, yet it is not a double click, because that
    // press was already used to complete one.
    EXPECT_FALSE(detector.press(1, 1, 200, firstPlace));
    EXPECT_TRUE(detector.press(1, 1, 300, firstPlace));
}

// A 32-bit millisecond clock wraps after 49 days.
TEST(DoubleClickDetectorSequenceTest, TheClockWrapsBetweenThePresses) {
    DoubleClickDetector detector;
    EXPECT_FALSE(detector.press(1, 1, 0xFFFFFF00UL, firstPlace));
    // The unsigned 32-bit difference is 0x100 + 0x50 = 256 + 80 = 336 ms, well inside the 500 ms
    // the other cases allow.
    EXPECT_TRUE(detector.press(1, 1, 0x50, firstPlace));
}
