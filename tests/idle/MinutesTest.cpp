/*
 * Checks idle::parseMinutes against texts and the milliseconds each must give, or nullopt where it
 * must be refused. Accepted values run from 0.05 to 1440 minutes at 60,000 ms a minute: "2.0001"
 * gives 120,006. "0.04" (2,400 ms) and "1440.01" fall out of range, as do signs, spaces, commas,
 * exponents, hex, words and overflowing digits.
 */
#include <gtest/gtest.h>

#include "Minutes.h"

namespace {

using std::chrono::milliseconds;

struct MinutesCase {
    const char* text;
    std::optional<milliseconds> expected;
};

// Test names show the quoted text, so "" and " 5" stay readable.
void PrintTo(const MinutesCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class MinutesTest : public testing::TestWithParam<MinutesCase> {};

TEST_P(MinutesTest, ReadsPlainDecimalMinutesInRange) {
    const auto& c = GetParam();
    // Quotes the text again in the failure message, so a case is clear without the parameter name.
    EXPECT_EQ(idle::parseMinutes(c.text), c.expected) << "'" << c.text << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MinutesTest,
    testing::Values(MinutesCase{"5", milliseconds(300'000)}, MinutesCase{"0.5", milliseconds(30'000)},
                    MinutesCase{".5", milliseconds(30'000)}, MinutesCase{"0.05", milliseconds(3'000)},
                    MinutesCase{"1440", milliseconds(86'400'000)}, MinutesCase{"0.0123456", std::nullopt},
                    MinutesCase{"2.0001", milliseconds(120'006)}, MinutesCase{"0.04", std::nullopt},
                    MinutesCase{"0", std::nullopt}, MinutesCase{"1440.01", std::nullopt},
                    MinutesCase{"-5", std::nullopt}, MinutesCase{"+5", std::nullopt}, MinutesCase{"", std::nullopt},
                    MinutesCase{".", std::nullopt}, MinutesCase{"5.5.5", std::nullopt},
                    MinutesCase{"0,5", std::nullopt}, MinutesCase{" 5", std::nullopt}, MinutesCase{"5 ", std::nullopt},
                    MinutesCase{"5min", std::nullopt}, MinutesCase{"1e1", std::nullopt},
                    MinutesCase{"inf", std::nullopt}, MinutesCase{"nan", std::nullopt},
                    MinutesCase{"0x10", std::nullopt}, MinutesCase{"99999999999999999999", std::nullopt}));

}  // namespace
