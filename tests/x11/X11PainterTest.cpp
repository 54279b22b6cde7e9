#include <set>
#include <utility>

#include "X11Fixture.h"

using display::Color;
using display::Point;
using display::Rect;

namespace {
constexpr Color black = 0x00000000;
constexpr Color white = 0x00FFFFFF;
const Rect area{0, 0, 64, 48};

using Pixels = std::set<std::pair<int, int>>;
}  // namespace

class X11PainterTest : public X11Fixture {
protected:
    X11PainterTest() : window(showBorderless(area, black)) {}

    // The positions inside the window whose pixel is `color`.
    Pixels pixelsOf(Color color) {
        syncBackend();
        const auto pixels = probe.pixels(area);
        Pixels found;
        for (int y = 0; y < area.height; ++y) {
            for (int x = 0; x < area.width; ++x) {
                if (pixels[static_cast<std::size_t>(y * area.width + x)] == ScreenProbe::rgb(color))
                    found.insert({x, y});
            }
        }
        return found;
    }

    display::WindowId window;
};

namespace {
struct LineCase {
    Point from;
    Point to;
    Pixels expected;
};
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.from.x << "," << c.from.y << "-" << c.to.x << "," << c.to.y;
}
}  // namespace

class X11PainterLineTest : public X11PainterTest, public ::testing::WithParamInterface<LineCase> {};

// A line covers its pixels up to, but not including, its end point: the saver
// erases a figure by drawing the same lines in black, so one pixel more or less
// leaves trails on the screen.
TEST_P(X11PainterLineTest, LineSetsExactlyItsPixelsWithoutTheEndPoint) {
    screen->drawLine(window, GetParam().from, GetParam().to, white);
    EXPECT_EQ(pixelsOf(white), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, X11PainterLineTest,
    ::testing::Values(
        LineCase{{10, 10},
                 {20, 10},
                 {{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10}, {15, 10}, {16, 10}, {17, 10}, {18, 10}, {19, 10}}},
        LineCase{{5, 20}, {5, 16}, {{5, 20}, {5, 19}, {5, 18}, {5, 17}}},
        LineCase{{30, 30}, {33, 33}, {{30, 30}, {31, 31}, {32, 32}}}, LineCase{{8, 8}, {8, 8}, {}}));

namespace {
struct ColorCase {
    Color color;
    unsigned long onScreen;  // on the 24-bit RGB visual of the test server
};
void PrintTo(const ColorCase& c, std::ostream* os) { *os << "0x" << std::hex << c.color; }
}  // namespace

class X11PainterColorTest : public X11PainterTest, public ::testing::WithParamInterface<ColorCase> {};

// Colours come as 0x00BBGGRR: red is the low byte.
TEST_P(X11PainterColorTest, ColourReachesTheScreenAsTheSameColour) {
    screen->fillRect(window, {4, 4, 2, 2}, GetParam().color);
    syncBackend();
    EXPECT_EQ(probe.pixel(5, 5), GetParam().onScreen);
}

INSTANTIATE_TEST_SUITE_P(Colors, X11PainterColorTest,
                         ::testing::Values(ColorCase{0x000000FF, 0xFF0000}, ColorCase{0x0000FF00, 0x00FF00},
                                           ColorCase{0x00FF0000, 0x0000FF}, ColorCase{0x00123456, 0x563412}));

TEST_F(X11PainterTest, PureRedIsTheVisualsRedChannel) {
    screen->fillRect(window, {0, 0, 1, 1}, 0x000000FF);
    syncBackend();
    EXPECT_EQ(probe.pixel(0, 0), DefaultVisual(probe.get(), DefaultScreen(probe.get()))->red_mask);
}

TEST_F(X11PainterTest, FillCoversExactlyItsRectangle) {
    screen->fillRect(window, {2, 3, 3, 2}, white);
    EXPECT_EQ(pixelsOf(white), (Pixels{{2, 3}, {3, 3}, {4, 3}, {2, 4}, {3, 4}, {4, 4}}));
}

// A lighter colour drawn after a darker one (and back) must change the pen each time.
TEST_F(X11PainterTest, EachLineHasItsOwnColour) {
    screen->drawLine(window, {0, 0}, {2, 0}, white);
    screen->drawLine(window, {0, 1}, {2, 1}, 0x000000FF);
    screen->drawLine(window, {0, 2}, {2, 2}, white);
    EXPECT_EQ(pixelsOf(white), (Pixels{{0, 0}, {1, 0}, {0, 2}, {1, 2}}));
    EXPECT_EQ(pixelsOf(0x000000FF), (Pixels{{0, 1}, {1, 1}}));
}

class X11PainterImageTest : public X11PainterTest {
protected:
    static constexpr Color red = 0x000000FF;
    static constexpr Color key = 0x00FF00FF;  // the transparent colour
    // 3×2:  red  key  white
    //       white red key
    const display::Image image{3, 2, {red, key, white, white, red, key}};
};

TEST_F(X11PainterImageTest, TransparentPixelsLeaveTheWindowAlone) {
    screen->fillRect(window, {10, 10, 3, 2}, 0x00808080);
    screen->drawImage(window, {10, 10}, image, {0, 0, 3, 2}, key);
    EXPECT_EQ(pixelsOf(red), (Pixels{{10, 10}, {11, 11}}));
    EXPECT_EQ(pixelsOf(white), (Pixels{{12, 10}, {10, 11}}));
    EXPECT_EQ(pixelsOf(0x00808080), (Pixels{{11, 10}, {12, 11}}));
}

TEST_F(X11PainterImageTest, WithoutTransparencyEveryPixelIsDrawn) {
    screen->drawImage(window, {0, 0}, image, {0, 0, 3, 2}, std::nullopt);
    EXPECT_EQ(pixelsOf(key), (Pixels{{1, 0}, {2, 1}}));
}

TEST_F(X11PainterImageTest, OnlyTheSourceRectangleIsDrawnAtTheTarget) {
    screen->drawImage(window, {20, 20}, image, {1, 1, 2, 1}, std::nullopt);
    EXPECT_EQ(pixelsOf(red), (Pixels{{20, 20}}));
    EXPECT_EQ(pixelsOf(key), (Pixels{{21, 20}}));
}

// A source reaching past the image draws only the image's part, where it would have been.
TEST_F(X11PainterImageTest, SourceIsClippedToTheImage) {
    screen->drawImage(window, {20, 20}, image, {-1, 1, 5, 5}, key);
    EXPECT_EQ(pixelsOf(white), (Pixels{{21, 20}}));
    EXPECT_EQ(pixelsOf(red), (Pixels{{22, 20}}));
}
