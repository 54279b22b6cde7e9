/*
 * Checks that windowIdOf reads a window id written in decimal or 0x/0X hex, and gives no id for
 * empty, zero, signed, space-led, trailing-junk or overflowing text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "display/x11/WindowIdText.h"

using display::x11::windowIdOf;

namespace {
struct IdCase {
    std::string text;
    std::optional<unsigned long> id;
};
// Names each case by its quoted text in the test output.
void PrintTo(const IdCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
}  // namespace

class WindowIdTextTest : public ::testing::TestWithParam<IdCase> {};

TEST_P(WindowIdTextTest, TextGivesTheIdOrNone) { EXPECT_EQ(windowIdOf(GetParam().text), GetParam().id); }

// 0x1FFFFFFFFFFFFFFFF needs 65 bits, more than an unsigned long holds, so it must be refused
// rather than cut.
INSTANTIATE_TEST_SUITE_P(Texts, WindowIdTextTest,
                         ::testing::Values(IdCase{"62914561", 62914561}, IdCase{"0x3C00001", 0x3C00001},
                                           IdCase{"0X3c00001", 0x3C00001},
                                           // Octal is no form a host writes: a leading zero is still decimal.
                                           IdCase{"010", 10}, IdCase{"", std::nullopt}, IdCase{"0x", std::nullopt},
                                           IdCase{"0", std::nullopt}, IdCase{"12a", std::nullopt},
                                           IdCase{" 12", std::nullopt}, IdCase{"-12", std::nullopt},
                                           IdCase{"+12", std::nullopt}, IdCase{"0x1FFFFFFFFFFFFFFFF", std::nullopt}));
