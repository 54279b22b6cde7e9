/*
 * Checks the X11 backend's message box helpers with parameterised cases. linesOf must split a text
 * at line feeds, drop a carriage return before a line feed, and keep an empty last line.
 * MessageBoxLayout takes each line's pixel width and the shared line height. It must place the
 * icon, the button and the lines inside the client area, with no two of them overlapping and the
 * button centred. The PrintTo overloads print a case in a readable form in gtest's messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/x11/MessageBoxLayout.h"

using display::Rect;
using display::x11::linesOf;
using display::x11::MessageBoxLayout;

namespace {
struct LinesCase {
    std::string text;
    std::vector<std::string> lines;
};
// Names the case in the test's name: the text with its line breaks spelled out.
void PrintTo(const LinesCase& c, std::ostream* os) {
    *os << '"';
    // Line feeds and carriage returns print as \n and \r, so a case prints on one line.
    for (char ch : c.text) *os << (ch == '\n' ? "\\n" : ch == '\r' ? "\\r" : std::string(1, ch));
    *os << '"';
}

bool inside(const Rect& r, const display::Size& client) {
    // Edges may touch: with a client 100 wide, x 10 and width 90 still counts as inside.
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= client.width && r.y + r.height <= client.height;
}

bool overlap(const Rect& a, const Rect& b) {
    // The comparisons are strict, so rectangles that only share an edge do not overlap:
    // {0,0,10,10} and {10,0,10,10} give false because 10 < 10 fails.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
}  // namespace

class LinesOfTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(LinesOfTest, TextSplitsAtLineFeeds) {
    const auto lines = linesOf(GetParam().text);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Texts, LinesOfTest,
                         ::testing::Values(LinesCase{"one", {"one"}}, LinesCase{"one\ntwo", {"one", "two"}},
                                           LinesCase{"one\r\ntwo", {"one", "two"}}, LinesCase{"", {""}},
                                           LinesCase{"end\n", {"end", ""}}));

namespace {
struct LayoutCase {
    std::vector<int> widths;
    int lineHeight;
};
// Prints each line as width x height, such as "400x16 20x16 300x16".
void PrintTo(const LayoutCase& c, std::ostream* os) {
    for (std::size_t i = 0; i < c.widths.size(); ++i) *os << (i ? " " : "") << c.widths[i] << "x" << c.lineHeight;
}
}  // namespace

class MessageBoxLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// Whatever the text, the parts stay inside the box and apart, and the button is centred.
TEST_P(MessageBoxLayoutTest, PartsFitWithoutOverlapping) {
    const LayoutCase& c = GetParam();
    const MessageBoxLayout layout(c.widths, c.lineHeight);
    ASSERT_EQ(layout.lines.size(), c.widths.size());
    EXPECT_TRUE(inside(layout.icon, layout.client));
    EXPECT_TRUE(inside(layout.button, layout.client));
    EXPECT_FALSE(overlap(layout.icon, layout.button));
    // Equal margins on both sides mean 2x + width equals the client width: a button 80 wide in a
    // client 300 wide must sit at x 110.
    EXPECT_EQ(layout.button.x * 2 + layout.button.width, layout.client.width);
    for (std::size_t i = 0; i < c.widths.size(); ++i) {
        // The layout gives only each line's position, so the line's rectangle uses the case's
        // width and line height.
        const Rect line{layout.lines[i].x, layout.lines[i].y, c.widths[i], c.lineHeight};
        EXPECT_TRUE(inside(line, layout.client)) << i;
        EXPECT_FALSE(overlap(line, layout.icon)) << i;
        EXPECT_FALSE(overlap(line, layout.button)) << i;
    }
}

// The cases cover one ordinary line, a line only 2 pixels wide, lines of very different widths,
// and four lines with a taller line height.
INSTANTIATE_TEST_SUITE_P(Texts, MessageBoxLayoutTest,
                         ::testing::Values(LayoutCase{{150}, 16}, LayoutCase{{2}, 16}, LayoutCase{{400, 20, 300}, 16},
                                           LayoutCase{{100, 100, 100, 100}, 30}));
