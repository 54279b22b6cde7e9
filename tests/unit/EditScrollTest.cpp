#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/EditScroll.h"

namespace {

// Widths that differ by character, as a real font's do: '1' is narrow, 'm'
// wide, '.' takes no room (like a combining mark), "é" is one character of two bytes.
int Width(std::string_view text) {
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;
        width += c == '1' ? 4 : c == 'm' ? 10 : c == '.' ? 0 : 6;
    }
    return width;
}

struct ScrollCase {
    const char* what;
    std::string text;
    std::size_t scroll;  // the first byte shown before
    std::size_t caret;
    int room;
    std::string shown;  // what the box shows afterwards
};

TEST(EditScrollTest, CaretAndAsMuchTextAsFitsAreShown) {
    const std::string dots(200, '.');
    const std::vector<ScrollCase> cases = {
        {"a short text from its first character", "12", 0, 2, 24, "12"},
        {"a short text that replaced a long one", "5", 1, 1, 24, "5"},
        {"typing past the right edge", "2345678", 0, 7, 24, "5678"},
        {"a caret in view moves nothing", "2345678", 3, 5, 24, "5678"},
        {"a caret left of the view", "2345678", 3, 1, 24, "3456"},
        {"Home", "2345678", 3, 0, 24, "2345"},
        {"a deletion at the end pulls the text back", "234567", 3, 6, 24, "4567"},
        {"narrow characters fill the room", "111111", 0, 6, 24, "111111"},
        {"mixed widths", "m1m1m", 0, 5, 24, "m1m"},
        {"characters of two bytes", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 0, 10, 24,
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"a view that began inside a character", "\xC3\xA9\xC3\xA9", 1, 4, 24, "\xC3\xA9\xC3\xA9"},
        {"characters without width never push text out", "2" + dots + "3", 0, 202, 24, "2" + dots + "3"},
        {"no character fits: the caret alone", "mmm", 0, 3, 8, ""},
        {"no room at all", "234", 0, 1, 0, ""},
        {"an empty text", "", 3, 0, 24, ""},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t scroll = ScrollFor(c.text, c.scroll, c.caret, c.room, Width);
        ASSERT_LE(scroll, c.caret);
        const std::size_t end = FitForward(c.text, scroll, c.room, Width);
        EXPECT_EQ(c.text.substr(scroll, end - scroll), c.shown);
        EXPECT_LE(Width(c.text.substr(scroll, c.caret - scroll)), c.room) << "the caret is in view";
    }
}

TEST(EditScrollTest, FitForwardTellsTheWidthItTook) {
    int used = -1;
    EXPECT_EQ(FitForward("m1m1m", 1, 15, Width, &used), 3u);
    EXPECT_EQ(used, 14);
    EXPECT_EQ(FitForward("m1m1m", 5, 15, Width, &used), 5u);
    EXPECT_EQ(used, 0);
}

// Pasting a long text must not measure it once per character: each byte is
// measured a bounded number of times, wherever the caret is.
TEST(EditScrollTest, LongTextIsMeasuredInOnePass) {
    const std::string text = std::string(1'000'000, '.') + std::string(1'000'000, '7');
    std::size_t measured = 0;
    const MeasureText counting = [&](std::string_view piece) {
        measured += piece.size();
        return Width(piece);
    };
    for (std::size_t caret : {std::size_t{0}, std::size_t{1'000'000}, text.size()}) {
        SCOPED_TRACE(caret);
        measured = 0;
        const std::size_t scroll = ScrollFor(text, 0, caret, 24, counting);
        FitForward(text, scroll, 24, counting);
        EXPECT_LE(measured, 3 * text.size());
    }
}

}  // namespace
