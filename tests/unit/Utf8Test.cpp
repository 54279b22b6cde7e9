#include <gtest/gtest.h>

#include <string>

#include "display/Utf8.h"

namespace {

struct Encoding {
    char32_t code;
    std::string bytes;
};

// The last character of each length and the first of the next, where a
// wrong shift or a wrong lead byte shows first.
const Encoding kEncodings[] = {
    {U'\0', std::string(1, '\0')},
    {0x7F, "\x7F"},
    {0x80, "\xC2\x80"},
    {0xE9, "\xC3\xA9"},
    {0x7FF, "\xDF\xBF"},
    {0x800, "\xE0\xA0\x80"},
    {0x20AC, "\xE2\x82\xAC"},
    {0xFFFF, "\xEF\xBF\xBF"},
    {0x10000, "\xF0\x90\x80\x80"},
    {0x1F600, "\xF0\x9F\x98\x80"},
    {0x10FFFF, "\xF4\x8F\xBF\xBF"},
};

TEST(Utf8Test, EveryLengthIsWrittenAndReadBack) {
    for (const Encoding& e : kEncodings) {
        std::string out = "a";
        display::appendUtf8(out, e.code);
        EXPECT_EQ(out, "a" + e.bytes) << std::hex << static_cast<unsigned>(e.code);
        const display::Utf8Char read = display::decodeUtf8(e.bytes);
        EXPECT_TRUE(read.valid);
        EXPECT_EQ(read.code, e.code);
        EXPECT_EQ(read.length, e.bytes.size());
    }
}

}  // namespace
