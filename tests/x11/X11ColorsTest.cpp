// Colours on whatever visual the server's screen has: the test command runs
// these on its 24-bit screen and again on 16-bit (TrueColor) and 8-bit
// (PseudoColor) screens of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <optional>

#include "X11Fixture.h"

using display::Color;
using display::Rect;

namespace {

constexpr Color grey = 0x00C0C0C0;

// How far a channel may be from the colour asked for: the rounding to the
// fewest bits a channel of the visual has.
int tolerance(::Display* display) {
    const Visual* visual = DefaultVisual(display, DefaultScreen(display));
    int bits = visual->bits_per_rgb;
    if (visual->c_class == TrueColor) {
        bits = std::min(
            {std::popcount(visual->red_mask), std::popcount(visual->green_mask), std::popcount(visual->blue_mask)});
    }
    return 256 >> bits;
}

bool near(Color a, Color b, int within) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > within) return false;
    }
    return true;
}

}  // namespace

class X11ColorsTest : public X11Fixture {
protected:
    X11ColorsTest() : window(showBorderless(area, grey)), within(tolerance(probe.get())) {}

    // A line drawn while the window's last frame is not yet shown goes out
    // with the next frame.
    ::testing::AssertionResult shows(Rect spot, Color color) {
        syncBackend();
        std::optional<Color> wrong;
        readEventsUntil([&] {
            wrong.reset();
            for (Color seen : probe.colors(spot)) {
                if (!near(seen, color, within)) wrong = seen;
            }
            return !wrong;
        });
        if (!wrong) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << std::hex << "0x" << *wrong << " where 0x" << color << " was drawn";
    }

    const Rect area{0, 0, 40, 30};
    display::WindowId window;
    int within;
};

TEST_F(X11ColorsTest, EveryColourIsDrawnAsItselfByFillsAndLines) {
    const Color colors[] = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x808080, grey, 0xF73243, 0x1F2E3D};
    for (Color color : colors) {
        screen->fillRect(window, Rect{2, 2, 8, 8}, color);
        screen->drawLine(window, {12, 5}, {30, 5}, color);
        EXPECT_TRUE(shows(Rect{2, 2, 8, 8}, color));
        EXPECT_TRUE(shows(Rect{12, 5, 18, 1}, color));
    }
}

// The figure takes a new colour on every tick, far more colours than a
// colormap has cells: each must still show as itself, and the background the
// server paints by itself must keep its colour throughout.
TEST_F(X11ColorsTest, ThousandsOfColoursInTurnEachShowAsThemselvesAndTheBackgroundKeepsItsColour) {
    for (Color color = 16'200'003; color < 16'200'003 + 3 * 1000; color += 3) {
        screen->fillRect(window, Rect{2, 2, 4, 4}, color);
        ASSERT_TRUE(shows(Rect{2, 2, 4, 4}, color));
    }
    XClearArea(probe.get(), static_cast<Window>(window), 0, 0, 0, 0, False);
    EXPECT_TRUE(shows(Rect{20, 20, 10, 5}, grey));
}

// Letters, not blocks: inside the text's box the ground shows between the strokes.
TEST_F(X11ColorsTest, TextIsDrawnInItsColourAsLetters) {
    const display::FontSpec font{"System", 13, true};
    const display::Size box = screen->textExtent(font, "MW");
    screen->drawText(window, {2, 2}, "MW", font, 0x0000FF);
    syncBackend();
    int red = 0;
    int ground = 0;
    for (Color seen : probe.colors(Rect{2, 2, box.width, box.height})) {
        red += near(seen, 0x0000FF, within) ? 1 : 0;
        ground += near(seen, grey, within) ? 1 : 0;
    }
    EXPECT_GT(red, 10) << "the letters are not red";
    EXPECT_GT(ground, box.width * box.height / 3) << "the text is a block, not letters";
}
