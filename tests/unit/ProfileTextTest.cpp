/*
 * Checks reading and writing one key in a sectioned Name=Value profile text. ProfileValue is asked
 * for Speed in Config across byte order marks, CR, LF and CRLF ends, and blanks or control bytes
 * around names. WithProfileValue must set that key to 7 and keep every other byte, including each
 * line's own end. A round trip ties the two together, and ProfileEntryReadsBack must refuse
 * entries that would break a line or a header.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "winapi/ProfileText.h"

namespace {

using namespace std::string_literals;

// The UTF-8 byte order mark; the cases show it counts only at the very start of the text, where it
// is skipped on reading and kept on writing.
const std::string bom = "\xEF\xBB\xBF";

// ---- Reading ----

struct ValueCase {
    const char* name;
    std::string text;
    // nullopt where the text has no Speed in a Config section.
    std::optional<std::string> speed;  // the value of Speed in Config
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class ProfileValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ProfileValueTest, ReadsTheValueOfSpeedInConfig) {
    // The view is turned into an owned optional string so a missing and a present value compare in
    // one EXPECT_EQ.
    const std::optional<std::string_view> value = ProfileValue(GetParam().text, "Config", "Speed");
    EXPECT_EQ(value ? std::optional<std::string>(*value) : std::nullopt, GetParam().speed);
}

// The control case needs the s suffix because its text holds a zero byte, which would end a plain
// literal there; control bytes at the edges of a name or value are trimmed like blanks, but not
// inside a value.
INSTANTIATE_TEST_SUITE_P(
    Texts, ProfileValueTest,
    ::testing::Values(ValueCase{"ByteOrderMarkBeforeTheSection", bom + "[Config]\r\nSpeed=3\r\n", "3"},
                      ValueCase{"ByteOrderMarkOnlyAtTheStart", "[Other]\n" + bom + "[Config]\nSpeed=3\n", std::nullopt},
                      ValueCase{"LoneCrEndsTheLastLine", "[Config]\nSpeed=3\r", "3"},
                      ValueCase{"CrOnlyFile", "[Other]\rSpeed=1\r[Config]\rSpeed=3\r", "3"},
                      ValueCase{"MixedEnds", "[Other]\r\nSpeed=1\n[Config]\rA=2\r\nSpeed=3\n", "3"},
                      ValueCase{"CrLfIsOneEndNotTwo", "[Config]\r\n\r\nSpeed=3\r\n", "3"},
                      ValueCase{"BlanksAndTabsAroundNameAndValue", "[Config]\n \t Speed \t= \t3 \t\n", "3"},
                      ValueCase{"ControlCharactersAroundNameAndValue",
                                "\x01[\x02"s + "Config\x1f]\x7f\n\x0bSpeed\x00=\x0c 3\x1b\x7f\n"s, "3"},
                      ValueCase{"ControlCharactersInsideAValueStay", "[Config]\nSpeed=3\x01\x02x\n", "3\x01\x02x"},
                      ValueCase{"NoBytesAfterTheBom", bom, std::nullopt}));

// ---- Writing ----

struct WriteCase {
    const char* name;
    std::string before;
    std::string after;  // after setting Speed of Config to 7
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class WithProfileValueTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WithProfileValueTest, SetsTheKeyAndKeepsEveryOtherByte) {
    EXPECT_EQ(WithProfileValue(GetParam().before, "Config", "Speed", "7"), GetParam().after);
}

// An added line takes the end used most often, ties going to the first end in the file: in
// AddedKeyTakesTheDominantEnd two CRLF ends beat one LF. A CR end that would run into a following
// blank LF line is written as CRLF, so that line is not read as part of it. A new key goes after
// the section's last entry, before trailing blank lines.
INSTANTIATE_TEST_SUITE_P(
    Texts, WithProfileValueTest,
    ::testing::Values(
        WriteCase{"BomKeptWhenReplacing", bom + "[Config]\r\nSpeed=3\r\n", bom + "[Config]\r\nSpeed=7\r\n"},
        WriteCase{"BomKeptWhenAppending", bom + "[Other]\r\nA=1\r\n",
                  bom + "[Other]\r\nA=1\r\n[Config]\r\nSpeed=7\r\n"},
        WriteCase{"BomAlone", bom, bom + "[Config]\nSpeed=7\n"},
        WriteCase{"ReplacingKeepsALoneCr", "[Config]\nSpeed=3\r", "[Config]\nSpeed=7\r"},
        WriteCase{"CrOnlyFileGetsCrLines", "[Other]\rA=1\r", "[Other]\rA=1\r[Config]\rSpeed=7\r"},
        WriteCase{"AddedKeyTakesTheDominantEnd", "[Config]\r\nA=1\n[Other]\r\nB=2\r\n",
                  "[Config]\r\nA=1\nSpeed=7\r\n[Other]\r\nB=2\r\n"},
        WriteCase{"TieGoesToTheFirstEndInTheFile", "[Other]\rA=1\n", "[Other]\rA=1\n[Config]\rSpeed=7\r"},
        WriteCase{"EachLineKeepsItsOwnEnd", "[Other]\rA=1\n[Config]\r\nSpeed=3\r\nB=2\n",
                  "[Other]\rA=1\n[Config]\r\nSpeed=7\r\nB=2\n"},
        WriteCase{"UnendedLastLineGetsTheDominantEnd", "[Other]\r\nA=1\r\nB=2",
                  "[Other]\r\nA=1\r\nB=2\r\n[Config]\r\nSpeed=7\r\n"},
        WriteCase{"BlanksAndControlsAroundTheOldLineGo", "[Config]\n\t Speed\x01 = 3 \x7f\n", "[Config]\nSpeed=7\n"},
        WriteCase{"NewCrLineBeforeAnLfLineDoesNotSwallowIt", "[Config]\rA=1\n\n[Other]\r",
                  "[Config]\rA=1\nSpeed=7\r\n\n[Other]\r"},
        WriteCase{"KeyAfterTheLastEntryOfACrSection", "[Config]\rA=1\r\r[Other]\r",
                  "[Config]\rA=1\rSpeed=7\r\r[Other]\r"}));

// Reading back uses other letter cases for section and key, and a second identical write must
// return its input unchanged.
TEST(WithProfileValueTest, WhatIsWrittenReadsBackAndIsWrittenInPlaceOfItself) {
    for (const std::string& before : {""s, "[Config]\rSpeed=1\r"s, bom + "[Config]\r\nSpeed=1", "x\r\r\n\n"s}) {
        const std::string once = WithProfileValue(before, "Config", "Speed", "7");
        EXPECT_EQ(ProfileValue(once, "config", "SPEED"), "7") << before;
        EXPECT_EQ(WithProfileValue(once, "Config", "Speed", "7"), once) << before;
    }
}

TEST(ProfileEntryReadsBackTest, RefusesWhatWouldNotReadBack) {
    struct Case {
        std::string section, key, value;
        bool readsBack;
    };
    // A space before the value and a control byte after it still read back; CR or LF anywhere, ]
    // in a section, = in a key, or an edge control byte in a name do not.
    for (const Case& c : {Case{"Config", "Speed", "7", true}, Case{"Config", "Speed", " 7\x01", true},
                          Case{"Config", "Speed", "7\r", false}, Case{"Config", "Speed", "7\n", false},
                          Case{"Con\rfig", "Speed", "7", false}, Case{"Config", "Spe\ned", "7", false},
                          Case{"Config", "Speed\x01", "7", false}, Case{"\tConfig", "Speed", "7", false},
                          Case{"Config", "Spe=ed", "7", false}, Case{"Con]fig", "Speed", "7", false}}) {
        EXPECT_EQ(ProfileEntryReadsBack(c.section, c.key, c.value), c.readsBack)
            << '[' << c.section << "] " << c.key << '=' << c.value;
    }
}

}  // namespace
