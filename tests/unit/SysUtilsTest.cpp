/*
 * Checks the forms' text helpers: TryStrToInt reads a whole 32-bit number in decimal or $
 * hexadecimal, IntToStr writes one back, Utf8Prefix cuts a text after a count of characters, and
 * AnsiLowerCase lowers letters. The number cases fix which spellings are accepted and that a
 * failed read leaves the caller's variable alone. The UTF-8 cases fix how malformed bytes are
 * counted.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "forms/SysUtils.h"

namespace {

struct NumberCase {
    std::string text;
    std::optional<std::int32_t> expected;  // nullopt: no number
};

// The text is printed in quotes so empty and all-blank cases can be told apart in a failure.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class TryStrToIntTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(TryStrToIntTest, ReadsTheWholeTextOrLeavesTheValue) {
    const NumberCase& c = GetParam();
    // A value no case expects, so a read that fails yet still writes is caught.
    constexpr std::int32_t untouched = 12345;
    std::int32_t value = untouched;
    bool parsed = TryStrToInt(c.text, value);
    EXPECT_EQ(parsed, c.expected.has_value());
    EXPECT_EQ(value, c.expected.value_or(untouched));
}

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Only spaces may lead, not a tab; one sign may come before $, not after it; nothing may trail,
// not even a blank or a zero byte. Hex is read as an unsigned 32-bit pattern and then negated by a
// leading minus, so $FFFFFFFF is -1 and -$FFFFFFFF is 1, while decimal must fit the signed range.
// Leading zeros never count towards overflow.
INSTANTIATE_TEST_SUITE_P(
    WholeNumberSyntax, TryStrToIntTest,
    ::testing::Values(
        // Decimal, signs and leading blanks.
        NumberCase{"0", 0}, NumberCase{"7", 7}, NumberCase{"+3", 3}, NumberCase{"-5", -5}, NumberCase{"   42", 42},
        NumberCase{"  -8", -8}, NumberCase{"007", 7}, NumberCase{"-0", 0},
        // 32-bit limits, also past any 64-bit accumulator.
        NumberCase{"2147483647", kMax}, NumberCase{"2147483648", std::nullopt}, NumberCase{"-2147483648", kMin},
        NumberCase{"-2147483649", std::nullopt}, NumberCase{"00000000000000000002147483647", kMax},
        NumberCase{"99999999999999999999999999", std::nullopt}, NumberCase{"-18446744073709551616", std::nullopt},
        // Hexadecimal as a 32-bit pattern.
        NumberCase{"$8", 8}, NumberCase{"$1f", 31}, NumberCase{"$1F", 31}, NumberCase{"$7FFFFFFF", kMax},
        NumberCase{"$80000000", kMin}, NumberCase{"$FFFFFFFF", -1}, NumberCase{"$ffffffff", -1},
        NumberCase{"$100000000", std::nullopt}, NumberCase{"$000000001", 1},
        NumberCase{"$0000000000000000FFFFFFFF", -1}, NumberCase{"-$5", -5}, NumberCase{"+$5", 5},
        NumberCase{"-$FFFFFFFF", 1}, NumberCase{"-$80000000", kMin}, NumberCase{"  $A", 10},
        // No number.
        NumberCase{"", std::nullopt}, NumberCase{"   ", std::nullopt}, NumberCase{"+", std::nullopt},
        NumberCase{"-", std::nullopt}, NumberCase{"$", std::nullopt}, NumberCase{"-$", std::nullopt},
        NumberCase{"+-5", std::nullopt}, NumberCase{"--5", std::nullopt}, NumberCase{"- 5", std::nullopt},
        NumberCase{"7 ", std::nullopt}, NumberCase{"7a", std::nullopt}, NumberCase{"1.5", std::nullopt},
        NumberCase{"abc", std::nullopt}, NumberCase{"$G", std::nullopt}, NumberCase{"$-5", std::nullopt},
        NumberCase{"$ 5", std::nullopt}, NumberCase{"\t5", std::nullopt}, NumberCase{"0x5", std::nullopt},
        NumberCase{std::string("5\0", 2), std::nullopt}));

TEST(IntToStrTest, WritesDecimalWithMinusForNegatives) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(7), "7");
    EXPECT_EQ(IntToStr(-5), "-5");
    EXPECT_EQ(IntToStr(kMax), "2147483647");
    EXPECT_EQ(IntToStr(kMin), "-2147483648");
}

}  // namespace

// The count is in characters, and a prefix never ends inside a valid sequence, so in the last case
// 63 characters take 64 bytes. Malformed bytes count one character each: a lead byte with no
// follower, a stray continuation byte, each byte of an overlong form and the first byte of a
// surrogate.
TEST(Utf8PrefixTest, CutsWholeCharactersOnly) {
    const struct {
        std::string text;
        std::size_t count;
        std::string prefix;
    } cases[] = {
        {"Vorlanta", 3, "Vor"},
        {"Vorlanta", 20, "Vorlanta"},
        {"", 5, ""},
        {"\xC3\xA9t\xC3\xA9", 1, "\xC3\xA9"},             // é is two bytes
        {"\xE2\x82\xAC\xE2\x82\xAC", 1, "\xE2\x82\xAC"},  // € is three
        {"\xF0\x9F\x98\x80x", 1, "\xF0\x9F\x98\x80"},     // an emoji is four
        {"a\xC3", 2, "a\xC3"},                            // a sequence cut short by the end
        {"\xC3(x", 1, "\xC3"},                            // a lead byte without its follower
        {"\x80\x80", 1, "\x80"},                          // stray continuation bytes
        {"\xC0\xAF!", 2, "\xC0\xAF"},                     // an overlong '/' is two bytes, not one character
        {"\xED\xA0\x80z", 1, "\xED"},                     // a surrogate
        {std::string(62, 'x') + "\xC3\xA9y", 63, std::string(62, 'x') + "\xC3\xA9"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8Prefix(c.text, c.count), c.prefix) << c.text << " / " << c.count;
}

// Latin, Greek and Cyrillic capitals are lowered alike, while a byte that is no valid UTF-8 is
// copied as it is and the letters around it are still lowered.
TEST(AnsiLowerCaseTest, LowersLettersCharacterByCharacter) {
    const struct {
        std::string text;
        std::string lower;
    } cases[] = {
        {"VORLANTA Saver 2", "vorlanta saver 2"},
        {"\xC3\x89"
         "COLE",
         "\xC3\xA9"
         "cole"},                                                                  // É
        {"\xC3\x97\xC3\x9F", "\xC3\x97\xC3\x9F"},                                  // × and ß stay
        {"\xCE\xA3\xCE\x91", "\xCF\x83\xCE\xB1"},                                  // ΣΑ
        {"\xD0\x9C\xD0\x98\xD0\xA0\xD0\x81", "\xD0\xBC\xD0\xB8\xD1\x80\xD1\x91"},  // МИРЁ
        {"\xE2\x82\xAC", "\xE2\x82\xAC"},
        {"A\xC3Z", "a\xC3z"},  // an invalid byte is kept
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AnsiLowerCase(c.text), c.lower) << c.text;
}
