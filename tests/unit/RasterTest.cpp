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
