// Text drawn into memory must look and measure as Xft's does on the X server:
// the Wayland backend draws the same dialog with it.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "X11Fixture.h"
#include "display/Raster.h"
#include "display/text/RasterText.h"

using display::Color;
using display::FontSpec;

namespace {

struct TextCase {
    const char* what;
    const char* family;
    int pixelSize;
    bool bold;
    const char* text;
    Color ink;
    Color paper;
    FontSpec font() const { return FontSpec{family, pixelSize, bold}; }
};

constexpr Color black = 0x000000, white = 0xFFFFFF, buttonFace = 0xC0C0C0, highlight = 0x800000, red = 0x0000FF;

// The dialog's texts in its fonts (13 px "System", smaller where the spin box
// fits its digits), a name no installed font has, a monospaced and a larger
// font, a character the font lacks, and broken UTF-8.
const TextCase cases[] = {
    {"caption", "System", 13, true, "Vorlanta Settings", black, buttonFace},
    {"label", "System", 13, true, "Speed:", black, buttonFace},
    {"buttons", "System", 13, true, "OK Cancel Preview", black, buttonFace},
    {"selected digits", "System", 13, true, "0123456789", white, highlight},
    {"fitted digits", "System", 11, true, "10", black, white},
    {"absent family", "MS Sans Serif", 11, false, "Speed: 10", black, buttonFace},
    {"absent family, bold", "MS Sans Serif", 13, true, "Cancel", black, buttonFace},
    {"monospaced", "DejaVu Sans Mono", 13, false, "0123 iiWW", black, white},
    {"large, coloured", "DejaVu Sans", 20, false, "Hxg \xC3\x89W", red, white},
    {"missing character", "DejaVu Sans", 13, false, "a\xE6\xBC\xA2z", black, white},
    {"invalid byte", "System", 13, true, "OK\xFF Cancel", black, buttonFace},
    {"cut-off sequence", "System", 13, true, "Speed\xC3", black, buttonFace},
};

int channelDifference(Color a, Color b) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
    return most;
}

display::Image paperOf(display::Size size, Color paper) {
    display::Image image;
    display::resetImage(image, size, paper);
    return image;
}

}  // namespace

class RasterTextTest : public X11Fixture {
protected:
    display::text::RasterText raster;
};

// The layouts size and place everything by these numbers, so they must be
// Xft's exactly.
TEST_F(RasterTextTest, MetricsAndExtentsAreXfts) {
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        const display::FontMetrics xft = screen->fontMetrics(c.font()), ours = raster.metrics(c.font());
        EXPECT_EQ(ours.ascent, xft.ascent);
        EXPECT_EQ(ours.descent, xft.descent);
        EXPECT_EQ(raster.extent(c.font(), c.text), screen->textExtent(c.font(), c.text));
    }
}

// Xft ends the text at the first byte that does not begin a valid sequence.
TEST_F(RasterTextTest, TextEndsAtTheFirstInvalidByte) {
    const FontSpec font{"System", 13, true};
    EXPECT_EQ(raster.extent(font, "OK\xFF Cancel"), raster.extent(font, "OK"));
    EXPECT_EQ(raster.extent(font, "Speed\xC3"), raster.extent(font, "Speed"));
}

// The same glyphs from the same FreeType, blended with the X server's
// rounding, give the same pixels: no channel may differ at all. Every pixel
// drawn lies in the area draw() reports, which is what the compositor is told.
TEST_F(RasterTextTest, PixelsAreXfts) {
    constexpr int tolerance = 0;
    const display::Rect area{0, 0, 260, 40};
    const display::Point at{7, 9};
    const display::WindowId window = showBorderless(area, white);
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        screen->fillRect(window, area, c.paper);
        screen->drawText(window, at, c.text, c.font(), c.ink);
        syncBackend();
        const std::vector<Color> xft = probe.colors(area);
        display::Image ours = paperOf({area.width, area.height}, c.paper);
        const display::Rect drawn = raster.draw(display::rowsOf(ours), at, c.text, c.font(), c.ink);
        int worst = 0, inked = 0;
        for (int y = 0; y < area.height; ++y) {
            for (int x = 0; x < area.width; ++x) {
                const Color mine = ours.at(x, y);
                worst = std::max(worst, channelDifference(mine, xft[static_cast<std::size_t>(y * area.width + x)]));
                if (mine == c.paper) continue;
                ++inked;
                EXPECT_TRUE(drawn.contains({x, y})) << x << "," << y;
            }
        }
        EXPECT_GT(inked, 0);
        EXPECT_LE(worst, tolerance);
    }
}

// Text reaching over an edge of the pixels is what the same text would be in
// larger pixels, cut at that edge; text wholly outside draws nothing.
TEST_F(RasterTextTest, TextIsClippedAtEveryEdge) {
    const FontSpec font{"System", 13, true};
    const std::string text = "Vorlanta Settings";
    const display::Size size{60, 12};
    constexpr int margin = 200;
    for (const display::Point at : {display::Point{-9, -6}, display::Point{-40, 3}, display::Point{30, 4},
                                    display::Point{5, -10}, display::Point{-100, -3}}) {
        SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
        display::Image small = paperOf(size, white);
        display::Image large = paperOf({size.width + 2 * margin, size.height + 2 * margin}, white);
        const display::Rect drawn = raster.draw(display::rowsOf(small), at, text, font, black);
        raster.draw(display::rowsOf(large), {at.x + margin, at.y + margin}, text, font, black);
        EXPECT_EQ(drawn.intersect({0, 0, size.width, size.height}), drawn);
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) ASSERT_EQ(small.at(x, y), large.at(x + margin, y + margin));
    }
    display::Image image = paperOf(size, white);
    for (const display::Point at : {display::Point{INT_MAX - 5, 0}, display::Point{INT_MIN, 0},
                                    display::Point{0, INT_MAX - 5}, display::Point{0, -1000}}) {
        EXPECT_EQ(raster.draw(display::rowsOf(image), at, text, font, black), display::Rect{});
    }
    EXPECT_EQ(image.pixels, paperOf(size, white).pixels);
}
