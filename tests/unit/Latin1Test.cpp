/*
 * Checks three text conversions: latin1ToUtf8 and utf8ToLatin1 must undo each other on any Latin-1
 * text, utf8ToLatin1 must give nullopt for characters past U+00FF or broken UTF-8, and
 * utf8OrLatin1ToUtf8 must keep well-formed UTF-8 and read other text as Latin-1.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "display/Latin1.h"

namespace {

// Bytes in one encoding and the same text in UTF-8.
struct TextCase {
    // Names the case in SCOPED_TRACE so a failure says which row it was.
    const char* what;
    std::string bytes;
    std::string utf8;
};

TEST(Latin1Test, EveryLatin1TextGoesToUtf8AndBack) {
    // The NUL row passes length 3 so the string keeps the byte after the NUL, and splits the
    // literal so the 2 is not read as part of the escape; the row shows the conversions go by
    // size, not by a terminator.
    const std::vector<TextCase> cases = {
        {"ASCII", "12 ab", "12 ab"},
        {"the first character past ASCII", "\x80", "\xC2\x80"},
        {"e acute", "7\xE9", "7\xC3\xA9"},
        {"the last character", "\xFF", "\xC3\xBF"},
        {"a NUL byte",
         std::string("1\0"
                     "2",
                     3),
         std::string("1\0"
                     "2",
                     3)},
        {"nothing", "", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(display::latin1ToUtf8(c.bytes), c.utf8);
        EXPECT_EQ(display::utf8ToLatin1(c.utf8), c.bytes);
    }
}

TEST(Latin1Test, TextBeyondLatin1OrBrokenUtf8HasNoLatin1Form) {
    // The literal "\xC3" "A" is split so the A is not taken as a further hex digit of the escape;
    // the rows cover a euro sign, lead bytes without their continuation, a bare Latin-1 byte,
    // U+0100 and a four-byte character.
    for (const std::string utf8 : {"7\xE2\x82\xAC", "\xC3",
                                   "\xC3"
                                   "A",
                                   "\xE9", "\xC4\x80", "\xF0\x9F\x98\x80"}) {
        SCOPED_TRACE(utf8);
        EXPECT_EQ(display::utf8ToLatin1(utf8), std::nullopt);
    }
}

// Text of no stated encoding: well-formed UTF-8 stays, anything else is Latin-1.
TEST(Latin1Test, TextOfNoStatedEncodingIsUtf8WhereWellFormedElseLatin1) {
    // An overlong form, a surrogate and a code past U+10FFFF count as not well-formed, so each of
    // their bytes becomes its own two-byte Latin-1 character.
    const std::vector<TextCase> cases = {
        {"ASCII", "12", "12"},
        {"UTF-8 e acute", "7\xC3\xA9", "7\xC3\xA9"},
        {"UTF-8 euro sign", "\xE2\x82\xAC", "\xE2\x82\xAC"},
        {"UTF-8 beyond the first plane", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"Latin-1 e acute", "7\xE9", "7\xC3\xA9"},
        {"a lead byte at the end", "7\xC3", "7\xC3\x83"},
        {"an overlong slash", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"a surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(display::utf8OrLatin1ToUtf8(c.bytes), c.utf8);
    }
}

}  // namespace
