/*
 * Tests the X11 backend's text drawing and measuring against a live test server. Drawn text is
 * read back pixel by pixel with the probe and checked against the box that textExtent gives. Sizes
 * are compared through textExtent and fontMetrics alone.
 */
#include "X11Fixture.h"

using display::FontSpec;

class X11TextTest : public X11Fixture {};

// Every inked pixel lies inside the box the extent gives at the top-left
// corner, ink reaches below the baseline for a descender, and the glyphs'
// solid parts have exactly the colour asked for.
TEST_F(X11TextTest, TextIsDrawnInItsColourInsideItsExtent) {
    const display::Rect area{0, 0, 200, 60};
    const display::WindowId window = showBorderless(area, 0x00FFFFFF);
    const FontSpec font{"DejaVu Sans", 20, false};
    const display::Point at{30, 15};
    // 0x000000FF reads back as 0xFF0000, the pixel value the loop below looks for.
    screen->drawText(window, at, "Hxg", font, 0x000000FF);
    syncBackend();
    const display::Size extent = screen->textExtent(font, "Hxg");
    // The baseline lies ascent pixels below the top of the text; the descender of 'g' has to ink
    // pixels below it.
    const int baseline = at.y + screen->fontMetrics(font).ascent;
    const auto pixels = probe.pixels(area);
    bool red = false;
    bool belowBaseline = false;
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const unsigned long p = pixels[static_cast<std::size_t>(y * area.width + x)];
            // Only the white background is skipped, so anti-aliased edge pixels in mixed shades
            // must lie inside the extent as well.
            if (p == 0xFFFFFF) continue;
            EXPECT_TRUE(display::Rect(at.x, at.y, extent.width, extent.height).contains({x, y})) << x << "," << y;
            red = red || p == 0xFF0000;
            belowBaseline = belowBaseline || y > baseline;
        }
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(belowBaseline);
}

TEST_F(X11TextTest, SystemFontIsABoldSans) {
    const std::string text = "Vorlanta";
    // "System" at 13 must measure the same as bold DejaVu Sans at 13, and wider than the regular
    // weight.
    EXPECT_EQ(screen->textExtent({"System", 13, false}, text), screen->textExtent({"DejaVu Sans", 13, true}, text));
    EXPECT_GT(screen->textExtent({"System", 13, false}, text).width,
              screen->textExtent({"DejaVu Sans", 13, false}, text).width);
}

TEST_F(X11TextTest, ExtentHeightIsTheFontsHeightAndGrowsWithItsSize) {
    const FontSpec small{"DejaVu Sans", 13, false};
    const FontSpec large{"DejaVu Sans", 26, false};
    const display::FontMetrics metrics = screen->fontMetrics(small);
    EXPECT_GT(metrics.ascent, metrics.descent);
    EXPECT_GT(metrics.descent, 0);
    EXPECT_EQ(screen->textExtent(small, "x").height, metrics.height());
    // An empty string has zero width but keeps the font's full height.
    EXPECT_EQ(screen->textExtent(small, ""), (display::Size{0, metrics.height()}));
    EXPECT_GT(screen->fontMetrics(large).height(), metrics.height());
    EXPECT_GT(screen->textExtent(large, "x").width, screen->textExtent(small, "x").width);
}

// Xft's own advance is 16 bits wide: a text wider than 32767 pixels must not wrap around.
TEST_F(X11TextTest, LongTextIsAsWideAsItsCharactersTogether) {
    const FontSpec font{"DejaVu Sans", 20, false};
    for (const std::string character : {"W", "\xC3\x89"}) {
        SCOPED_TRACE(character);
        std::string text;
        // Ten thousand copies pass 32767 pixels as soon as one character is wider than about 3.3
        // pixels, so the total must still equal 10,000 times the width of one.
        for (int i = 0; i < 10'000; ++i) text += character;
        EXPECT_EQ(screen->textExtent(font, text).width, 10'000 * screen->textExtent(font, character).width);
    }
}
