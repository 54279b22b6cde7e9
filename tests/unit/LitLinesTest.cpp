// What a surface of lines shows: when the list of lit lines tells its pixels,
// and that a buffer brought up to date by putting out and drawing lines gets
// exactly the pixels drawn on the surface meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "display/LitLines.h"
#include "display/Raster.h"

using display::Color;
using display::Image;
using display::LitLines;
using display::Point;

namespace {

constexpr Color background = 0, red = 0xFF0000, green = 0x00FF00;
const Point a{1, 1}, b{30, 20}, c{5, 25};

struct Step {
    enum { Clear, Line, Lost } what;
    Point from{}, to{};
    Color color = 0;
};
Step clear() { return {Step::Clear}; }
Step line(Point from, Point to, Color color) { return {Step::Line, from, to, color}; }
Step lost() { return {Step::Lost}; }

// The colours of the lines the state lists, or nothing when it does not tell the pixels.
std::optional<std::vector<Color>> colorsOf(const LitLines& lit) {
    if (!lit.exact()) return std::nullopt;
    std::vector<Color> colors;
    for (const LitLines::Line& l : *lit.exact()) colors.push_back(l.color);
    return colors;
}

}  // namespace

TEST(LitLinesTest, TellsThePixelsOnlyWhileEveryLineDrawnIsLitOrAllAreOut) {
    using Colors = std::optional<std::vector<Color>>;
    const struct {
        const char* name;
        std::vector<Step> steps;
        Colors expected;
    } cases[] = {
        {"nothing known yet", {line(a, b, red)}, std::nullopt},
        {"lines on a cleared surface", {clear(), line(a, b, red), line(b, c, green)}, Colors{{red, green}}},
        {"one of two put out may have cut the other",
         {clear(), line(a, b, red), line(a, c, green), line(a, b, background)},
         std::nullopt},
        {"all put out",
         {clear(), line(a, b, red), line(a, c, green), line(a, b, background), line(a, c, background)},
         Colors{std::vector<Color>{}}},
        {"lit again after all were out",
         {clear(), line(a, b, red), line(a, b, background), line(b, c, green)},
         Colors{{green}}},
        {"background elsewhere while lines are lit", {clear(), line(a, b, red), line(b, c, background)}, std::nullopt},
        {"background on a plain background", {clear(), line(b, c, background)}, Colors{std::vector<Color>{}}},
        {"the same ends the other way round put nothing out",
         {clear(), line(a, b, red), line(b, a, background)},
         std::nullopt},
        {"a line drawn twice is out when put out twice",
         {clear(), line(a, b, red), line(a, b, green), line(a, b, background), line(a, b, background)},
         Colors{std::vector<Color>{}}},
        {"something else drawn", {clear(), line(a, b, red), lost(), line(a, b, background)}, std::nullopt},
        {"cleared after something else", {clear(), lost(), clear(), line(a, b, red)}, Colors{{red}}},
    };
    for (const auto& test : cases) {
        LitLines lit(background);
        for (const Step& step : test.steps) {
            if (step.what == Step::Clear) lit.cleared();
            if (step.what == Step::Line) lit.drawn(step.from, step.to, step.color);
            if (step.what == Step::Lost) lit.lost();
        }
        EXPECT_EQ(colorsOf(lit), test.expected) << test.name;
    }
}

TEST(LitLinesTest, TooManyLinesLitAreNotKept) {
    LitLines lit(background);
    lit.cleared();
    for (int i = 0; i < 100; ++i) lit.drawn(Point{i, 0}, Point{i, 10}, red);
    EXPECT_EQ(lit.exact(), nullptr);
}

// A figure of four corners joined by six lines moves as the saver moves it:
// put out, moved, drawn in a new colour. Buffers taken at random ticks are
// brought up to date some ticks later by redrawing, and must equal the
// surface pixel for pixel, where the lines cross and share their corners too.
TEST(LitLinesTest, RedrawingGivesTheSurfacesPixels) {
    constexpr int width = 120, height = 90;
    std::mt19937 random(3);
    Point corners[4];
    Point steps[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = Point{static_cast<int>(random() % width), static_cast<int>(random() % height)};
        steps[i] = Point{static_cast<int>(random() % 9) - 4, static_cast<int>(random() % 9) - 4};
    }
    Image surface{width, height, std::vector<Color>(width * height, background)};
    LitLines lit(background);
    lit.cleared();
    auto drawFigure = [&](Color color) {
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j) {
                display::drawLine(rowsOf(surface), corners[i], corners[j], color);
                lit.drawn(corners[i], corners[j], color);
            }
    };
    Image buffer = surface;
    LitLines shown = lit;
    Color color = 1;
    for (int tick = 0; tick < 400; ++tick) {
        drawFigure(background);
        for (int i = 0; i < 4; ++i) {
            corners[i].x = std::clamp(corners[i].x + steps[i].x, -5, width + 5);
            corners[i].y = std::clamp(corners[i].y + steps[i].y, -5, height + 5);
            if (corners[i].x <= 0 || corners[i].x >= width) steps[i].x = -steps[i].x;
            if (corners[i].y <= 0 || corners[i].y >= height) steps[i].y = -steps[i].y;
        }
        drawFigure(color += 0x010203);
        if (random() % 5 != 0) continue;
        ASSERT_NE(shown.exact(), nullptr);
        ASSERT_NE(lit.exact(), nullptr);
        shown.redraw(rowsOf(buffer), lit);
        ASSERT_EQ(buffer.pixels, surface.pixels) << "tick " << tick;
        shown = lit;
    }
}
