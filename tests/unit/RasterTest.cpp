// The shared line drawing, as the Wayland surface uses it: the runs it
// reports are what the surface damages and copies, so a run that misses a
// pixel leaves it stale on the screen.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <utility>

#include "display/Raster.h"

using display::Color;
using display::Image;
using display::PixelRows;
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
TEST(RasterTest, EachRowOfALineIsReportedOnceAsTheRunOfThePixelsItSet) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-40, 120);
    for (int line = 0; line < 500; ++line) {
        const Point from{coordinate(random), coordinate(random)};
        const Point to{coordinate(random), coordinate(random)};
        SCOPED_TRACE(::testing::Message() << from.x << "," << from.y << " to " << to.x << "," << to.y);
        Image image{80, 60, std::vector<Color>(80 * 60, 0)};
        std::map<int, std::pair<int, int>> runs;  // y -> [left, right)
        display::drawLine(rowsOf(image), from, to, ink, [&](int y, int left, int right) {
            EXPECT_TRUE(runs.emplace(y, std::make_pair(left, right)).second) << "row " << y << " twice";
        });
        Pixels reported;
        for (const auto& [y, run] : runs)
            for (int x = run.first; x < run.second; ++x) reported.insert({y, x});
        EXPECT_EQ(reported, inked(image));
    }
}
