/*
 * Tests the message box form. LinesOf splits a text into lines, and TMessageForm lays out its
 * controls from a caption and a text. The layout test finds the icon, the button and the labels
 * among the form's controls. Two rectangle helpers then check that each part stays inside the
 * client area and clear of the others.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessFixture.h"
#include "forms/TBitBtn.h"
#include "forms/TImage.h"
#include "forms/TLabel.h"
#include "forms/TMessageForm.h"

namespace {

// Only "\n" splits a line, and a "\r" just before it is dropped. A lone "\r" stays inside its
// line, and an empty text or a trailing "\n" yields an empty line.
TEST(LinesOfTest, TextSplitsAtLineFeeds) {
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"one", {"one"}}, {"one\ntwo", {"one", "two"}}, {"one\r\ntwo", {"one", "two"}},
        {"", {""}},       {"end\n", {"end", ""}},       {"a\rb", {"a\rb"}},
    };
    for (const auto& c : cases) {
        const auto lines = LinesOf(c.text);
        // The result is copied into a vector, so it compares with the expected lines whatever
        // range type LinesOf returns.
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), c.lines) << c.text;
    }
}

// True when r lies wholly within a width-by-height area at the origin, and edges may touch the far
// sides: x=10 with width=90 fits a width of 100.
bool inside(const display::Rect& r, int width, int height) {
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= width && r.y + r.height <= height;
}

// The inequalities are strict, so rectangles that only share an edge do not count as overlapping.
bool overlap(const display::Rect& a, const display::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class TMessageFormTest : public HeadlessFixture {};

// Whatever the text, the parts stay inside the box and apart, and the button is centred.
TEST_F(TMessageFormTest, PartsFitWithoutOverlapping) {
    // The texts cover a short line, a single character, an empty text, a 120-character line, lines
    // of differing lengths and six lines.
    const std::string texts[] = {
        "Invalid input value", "x", "", std::string(120, 'w'), "first line\nsecond, a longer line\nthird",
        "1\n2\n3\n4\n5\n6",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        TMessageForm box("caption", text);
        const int width = box.ClientWidth(), height = box.ClientHeight();
        const TImage* icon = nullptr;
        const TBitBtn* ok = nullptr;
        std::vector<const TLabel*> labels;
        for (const TControl* c : box.Controls()) {
            if (auto* i = dynamic_cast<const TImage*>(c)) icon = i;
            if (auto* b = dynamic_cast<const TBitBtn*>(c)) ok = b;
            if (auto* l = dynamic_cast<const TLabel*>(c)) labels.push_back(l);
        }
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(ok, nullptr);
        // There is one label per line of the text, so a multi-line text must not end up in a
        // single label.
        ASSERT_EQ(labels.size(), LinesOf(text).size());
        EXPECT_TRUE(inside(icon->BoundsRect(), width, height));
        EXPECT_TRUE(inside(ok->BoundsRect(), width, height));
        EXPECT_FALSE(overlap(icon->BoundsRect(), ok->BoundsRect()));
        // When the button is centred, the gap on its left equals the gap on its right: with a
        // client width of 300 and a button of 76, Left is 112.
        EXPECT_EQ(ok->Left * 2 + ok->Width, width);
        for (const TLabel* label : labels) {
            EXPECT_TRUE(inside(label->BoundsRect(), width, height)) << label->Caption;
            EXPECT_FALSE(overlap(label->BoundsRect(), icon->BoundsRect())) << label->Caption;
            EXPECT_FALSE(overlap(label->BoundsRect(), ok->BoundsRect())) << label->Caption;
            // Each pair of labels is checked in both orders, and a label is skipped only against
            // itself.
            for (const TLabel* other : labels) {
                if (other != label) {
                    EXPECT_FALSE(overlap(label->BoundsRect(), other->BoundsRect()));
                }
            }
        }
    }
}

}  // namespace
