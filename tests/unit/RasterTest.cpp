// The shared line drawing: a line through or outside the edges sets exactly
// the pixels of its walk that lie inside, as the X server clips.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

#include "display/Raster.h"

using display::Color;
using display::Image;
using display::Point;

namespace {

constexpr Color ink = 0x00FFFFFF;

using Pixels = std::set<std::pair<int, int>>;  // (y, x)

Pixels inked(const Image& image) {
    Pixels result;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y) == ink) result.insert({y, x});
    return result;
}

}  // namespace

// Lines inside, through the edges and wholly outside, in every direction.
TEST(RasterTest, ALineSetsThePixelsOfItsWalkThatLieInside) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-40, 120);
    for (int line = 0; line < 500; ++line) {
        const Point from{coordinate(random), coordinate(random)};
        const Point to{coordinate(random), coordinate(random)};
        SCOPED_TRACE(::testing::Message() << from.x << "," << from.y << " to " << to.x << "," << to.y);
        Image image{80, 60, std::vector<Color>(80 * 60, 0)};
        display::drawLine(rowsOf(image), from, to, ink);
        Pixels walked;
        display::forEachLinePixel(from, to, [&](int x, int y) {
            if (x >= 0 && y >= 0 && x < image.width && y < image.height) walked.insert({y, x});
        });
        EXPECT_EQ(inked(image), walked);
    }
}

// Where the line passes exactly halfway between two pixels, the X server
// takes the one towards the end, whichever way the line runs; a line of
// 4 by 2 has such a tie at its second and fourth pixel.
TEST(RasterTest, AHalfwayPixelIsTheOneTowardsTheEndInEveryDirection) {
    const struct {
        Point to;
        std::vector<Point> lit;
    } cases[] = {
        {{14, 12}, {{10, 10}, {11, 11}, {12, 11}, {13, 12}}}, {{6, 12}, {{10, 10}, {9, 11}, {8, 11}, {7, 12}}},
        {{14, 8}, {{10, 10}, {11, 9}, {12, 9}, {13, 8}}},     {{6, 8}, {{10, 10}, {9, 9}, {8, 9}, {7, 8}}},
        {{12, 14}, {{10, 10}, {11, 11}, {11, 12}, {12, 13}}}, {{8, 14}, {{10, 10}, {9, 11}, {9, 12}, {8, 13}}},
        {{12, 6}, {{10, 10}, {11, 9}, {11, 8}, {12, 7}}},     {{8, 6}, {{10, 10}, {9, 9}, {9, 8}, {8, 7}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "to " << c.to.x << "," << c.to.y);
        std::vector<Point> walked;
        display::forEachLinePixel({10, 10}, c.to, [&](int x, int y) { walked.push_back({x, y}); });
        EXPECT_EQ(walked, c.lit);
    }
}
