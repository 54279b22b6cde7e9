/*
 * Drives the in-memory display's drawing calls and checks the framebuffer they leave. The fixture
 * makes windows filled with a chosen background and lists, row by row, each pixel equal to an ink
 * colour, so most tests compare such point lists with the exact pixels expected. Lines are checked
 * to leave out their end pixel in every direction, to clip to the pixels of the unclipped line,
 * and to stay in the framebuffer for far-off coordinates; fillRect and drawImage are checked for
 * clipping and the transparent colour.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <vector>

#include "display/headless/HeadlessDisplay.h"

namespace display {
static void PrintTo(const Point& p, std::ostream* out) { *out << "(" << p.x << "," << p.y << ")"; }
}  // namespace display

namespace {

using display::Color;
using display::Image;
using display::Point;
using display::Rect;
using display::WindowId;

constexpr Color kInk = 0x4031F7;
constexpr Color kBlack = 0;

class HeadlessDisplayTest : public ::testing::Test {
protected:
    WindowId Window(int width, int height, Color background = kBlack) {
        display::WindowSpec spec;
        spec.bounds = Rect{0, 0, width, height};
        spec.background = background;
        return screen.createWindow(spec);
    }

    // Scans rows top to bottom and each row left to right, so expected lists must be written in
    // that order, e.g. {1,1},{2,1},{1,2},{2,2}.
    std::vector<Point> Inked(WindowId window, Color ink = kInk) const {
        std::vector<Point> points;
        const Image& image = screen.pixels(window);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.at(x, y) == ink) points.push_back(Point{x, y});
        return points;
    }

    display::HeadlessDisplay screen;
};

TEST_F(HeadlessDisplayTest, ALineCoversItsPixelsUpToButNotIncludingItsEnd) {
    const WindowId window = Window(10, 10);
    screen.drawLine(window, Point{0, 0}, Point{5, 0}, kInk);
    EXPECT_EQ(Inked(window), (std::vector<Point>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
}

TEST_F(HeadlessDisplayTest, LinesInEveryDirectionLeaveOutTheEndPixel) {
    const Point centre{20, 20};
    // Covers right, left, up, down, the four diagonals, and shallow and steep slopes such as
    // (27,25) with dx 7, dy 5 and (22,27) with dx 2, dy 7.
    const Point ends[] = {{27, 20}, {27, 25}, {27, 27}, {22, 27}, {20, 27}, {13, 27},
                          {13, 20}, {15, 13}, {20, 13}, {27, 13}, {27, 18}, {13, 22}};
    for (Point end : ends) {
        SCOPED_TRACE(::testing::Message() << "to " << end.x << "," << end.y);
        const WindowId window = Window(40, 40);
        screen.drawLine(window, centre, end, kInk);
        const std::vector<Point> inked = Inked(window);
        // A line without its end pixel sets one pixel per step along its longer axis: to (27,25)
        // that is max(7,5) = 7 pixels.
        const int length = std::max(std::abs(end.x - centre.x), std::abs(end.y - centre.y));
        EXPECT_EQ(static_cast<int>(inked.size()), length);
        EXPECT_EQ(screen.pixels(window).at(centre.x, centre.y), kInk);
        EXPECT_EQ(screen.pixels(window).at(end.x, end.y), kBlack);
    }
}

TEST_F(HeadlessDisplayTest, ALineOfNoLengthDrawsNothing) {
    const WindowId window = Window(10, 10);
    screen.drawLine(window, Point{3, 3}, Point{3, 3}, kInk);
    EXPECT_TRUE(Inked(window).empty());
}

// Lines that leave the window must set exactly the pixels the whole line
// would set inside it: the reference is the same line drawn, shifted, in
// the middle of a window big enough to hold it all.
TEST_F(HeadlessDisplayTest, AClippedLineSetsExactlyItsPixelsInsideTheWindow) {
    constexpr int kSize = 64;
    // Shifted by 500, every endpoint falls between 100 and 900, inside the 1064-pixel-square whole
    // window, so the reference line is never clipped.
    constexpr int kMargin = 500;
    const struct {
        Point from;
        Point to;
    } lines[] = {
        {{-10, 5}, {80, 40}},      // enters on the left, leaves on the right
        {{30, -50}, {33, 200}},    // steep, through top and bottom
        {{-300, -200}, {-1, -1}},  // wholly outside, ending next to the corner
        {{70, 70}, {200, 300}},    // wholly outside beyond the far corner
        {{63, 63}, {-400, 20}},    // from the last pixel outwards
        {{-400, 400}, {400, -400}}, {{-1, 10}, {64, 10}},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(::testing::Message()
                     << line.from.x << "," << line.from.y << " to " << line.to.x << "," << line.to.y);
        const WindowId clipped = Window(kSize, kSize);
        const WindowId whole = Window(kSize + 2 * kMargin, kSize + 2 * kMargin);
        screen.drawLine(clipped, line.from, line.to, kInk);
        screen.drawLine(whole, Point{line.from.x + kMargin, line.from.y + kMargin},
                        Point{line.to.x + kMargin, line.to.y + kMargin}, kInk);
        std::vector<Point> expected;
        // Shifting back by the margin keeps the row-major order, so the kept points come out in
        // the same order Inked returns for the clipped window.
        for (Point p : Inked(whole)) {
            const Point inside{p.x - kMargin, p.y - kMargin};
            if (Rect{0, 0, kSize, kSize}.contains(inside)) expected.push_back(inside);
        }
        EXPECT_EQ(Inked(clipped), expected);
        screen.destroyWindow(clipped);
        screen.destroyWindow(whole);
    }
}

TEST_F(HeadlessDisplayTest, LinesFarBeyondSixteenBitsStayInsideTheFramebuffer) {
    const WindowId window = Window(32, 16);
    // The first three lines cross the window along row 8, column 5 and the diagonal; the fourth
    // lies wholly outside it.
    screen.drawLine(window, Point{-1'000'000, 8}, Point{1'000'000, 8}, kInk);
    screen.drawLine(window, Point{5, 3'000'000}, Point{5, -3'000'000}, kInk);
    screen.drawLine(window, Point{40'000, 40'000}, Point{-40'000, -40'000}, kInk);
    screen.drawLine(window, Point{70'000, 0}, Point{70'100, 100}, kInk);

    const Image& image = screen.pixels(window);
    for (int x = 0; x < 32; ++x) EXPECT_EQ(image.at(x, 8), kInk) << x;
    for (int y = 0; y < 16; ++y) EXPECT_EQ(image.at(5, y), kInk) << y;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(image.at(i, i), kInk) << i;
    // Row 8 gives 32 pixels, column 5 and the diagonal 16 each, and (5,8), (8,8) and (5,5) are
    // each counted twice, hence minus 3.
    EXPECT_EQ(Inked(window).size(), 32u + 16u + 16u - 3u);
}

TEST_F(HeadlessDisplayTest, DrawingTheSameLinesInBlackRestoresEveryPixel) {
    const WindowId window = Window(100, 60);
    // (-20,30), (120,41) and (61,60) lie outside the 100x60 window, so clipped lines must also
    // repeat the same pixels when redrawn.
    const Point corners[] = {{3, 7}, {97, 2}, {50, 58}, {-20, 30}, {120, 41}, {0, 0}, {99, 59}, {61, 60}};
    const auto figure = [&](Color color) {
        for (Point from : corners)
            for (Point to : corners) screen.drawLine(window, from, to, color);
    };
    figure(kInk);
    ASSERT_FALSE(Inked(window).empty());
    figure(kBlack);
    EXPECT_TRUE(Inked(window).empty());
    // Compares each pixel with black rather than only looking for ink, so a pixel left in any
    // other colour also fails.
    for (Color c : screen.pixels(window).pixels) ASSERT_EQ(c, kBlack);
}

TEST_F(HeadlessDisplayTest, FillRectFillsOnlyThePartInsideTheWindow) {
    // The window is 20x10. {-5,-5,8,7} keeps x 0..2 and y 0..1, 6 pixels; {18,8,10,10} keeps a 2x2
    // corner; a negative width fills nothing; the last area ends at x and y 100, so it covers all
    // 200 pixels.
    const struct {
        Rect area;
        std::size_t pixels;
    } cases[] = {
        {{2, 3, 4, 5}, 20},
        {{-5, -5, 8, 7}, 6},
        {{18, 8, 10, 10}, 4},
        {{-100, 4, 1000, 1}, 20},
        {{25, 0, 5, 5}, 0},
        {{0, 0, -3, 4}, 0},
        {{-2'000'000'000, -2'000'000'000, 2'000'000'100, 2'000'000'100}, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.area.x << "," << c.area.y << " " << c.area.width << "x" << c.area.height);
        const WindowId window = Window(20, 10);
        screen.fillRect(window, c.area, kInk);
        std::size_t expected = 0;
        for (Point p : Inked(window)) {
            EXPECT_TRUE(c.area.contains(p));
            ++expected;
        }
        EXPECT_EQ(expected, c.pixels);
    }
}

TEST_F(HeadlessDisplayTest, DrawImageLeavesTheTransparentColourAlone) {
    constexpr Color kKey = 0x00FF00, kRed = 0x0000FF, kBlue = 0xFF0000, kGround = 0x808080;
    const Image image{3,
                      2,
                      {kRed, kKey, kBlue,  //
                       kKey, kBlue, kRed}};
    const WindowId window = Window(4, 4, kGround);

    screen.drawImage(window, Point{1, 1}, image, Rect{0, 0, 3, 2}, kKey);
    const Image& pixels = screen.pixels(window);
    // Drawn at (1,1), source row 0 lands on row 1 and row 1 on row 2; the key-coloured pixels
    // leave kGround showing.
    EXPECT_EQ(pixels.pixels, (std::vector<Color>{kGround, kGround, kGround, kGround,  //
                                                 kGround, kRed, kGround, kBlue,       //
                                                 kGround, kGround, kBlue, kRed,       //
                                                 kGround, kGround, kGround, kGround}));

    // Source columns 1 and 2 with no key: column 1 would land at x = -1 and row 1 at y = 4, both
    // outside, so only source (2,0), kBlue, is drawn at (0,3).
    screen.drawImage(window, Point{-1, 3}, image, Rect{1, 0, 2, 2}, std::nullopt);
    EXPECT_EQ(pixels.at(0, 3), kBlue) << "the part of the source inside the window is drawn";
    EXPECT_EQ(pixels.at(1, 3), kGround);
}

TEST_F(HeadlessDisplayTest, DrawImageReadsOnlyThePartOfTheSourceInsideTheImage) {
    const Image image{2, 2, {kInk, kInk, kInk, kInk}};
    const WindowId window = Window(6, 6);
    // The source area starts at (-1,-1), so image pixel (0,0) lands at (1,1); the parts of the
    // area outside the 2x2 image draw nothing.
    screen.drawImage(window, Point{0, 0}, image, Rect{-1, -1, 5, 5}, std::nullopt);
    EXPECT_EQ(Inked(window), (std::vector<Point>{{1, 1}, {2, 1}, {1, 2}, {2, 2}}));
}

}  // namespace
