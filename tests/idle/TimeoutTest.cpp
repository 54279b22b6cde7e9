/*
 * Checks idle::chooseTimeout: from an asked idle time (or none) and GNOME's blank delay, it picks
 * the idle time and says whether the request was cut short. Without a request, delays of 300, 120
 * and 60 seconds give 240, 60 and 30 seconds, and a delay of 0 (never blanked) gives 300. A
 * request under the delay is kept. With a 300 s delay, requests of 300 s and 600 s both become 240
 * s and are marked shortened.
 */
#include <gtest/gtest.h>

#include "Timeout.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using std::chrono::seconds;

// One case: `asked` empty means no request was made, and `blankDelay` 0 means GNOME never blanks
// the screen.
struct TimeoutCase {
    const char* what;
    std::optional<milliseconds> asked;
    seconds blankDelay;
    milliseconds idle;
    bool shortened;
};

void PrintTo(const TimeoutCase& c, std::ostream* out) { *out << c.what; }

class TimeoutTest : public testing::TestWithParam<TimeoutCase> {};

TEST_P(TimeoutTest, StartsTheSaverBeforeGnomeBlanksTheScreen) {
    const auto& c = GetParam();
    // Both fields of the result are compared, so a correct time with a wrong `shortened` still
    // fails.
    const auto timeout = idle::chooseTimeout(c.asked, c.blankDelay);
    EXPECT_EQ(timeout.idle, c.idle) << c.what;
    EXPECT_EQ(timeout.shortened, c.shortened) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, TimeoutTest,
                         testing::Values(TimeoutCase{"GNOME's default delay", std::nullopt, 300s, 240s, false},
                                         TimeoutCase{"a delay of two minutes", std::nullopt, 120s, 60s, false},
                                         TimeoutCase{"a delay of one minute", std::nullopt, 60s, 30s, false},
                                         TimeoutCase{"never blanked", std::nullopt, 0s, 300s, false},
                                         TimeoutCase{"asked, before the blank", 180s, 300s, 180s, false},
                                         TimeoutCase{"asked, just before the blank", 299'999ms, 300s, 299'999ms, false},
                                         TimeoutCase{"asked, at the blank", 300s, 300s, 240s, true},
                                         TimeoutCase{"asked, after the blank", 600s, 300s, 240s, true},
                                         TimeoutCase{"asked, never blanked", 3s, 0s, 3s, false},
                                         TimeoutCase{"asked long, never blanked", 1440min, 0s, 1440min, false}));

}  // namespace
