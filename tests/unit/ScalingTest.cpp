/*
 * Checks the forms' resolution scaling. ScaleForPixelsPerInch picks a ratio in quarter steps, and
 * the ratio, called like a function, scales designed lengths. StretchImage resizes an image by
 * taking the nearest pixel.
 */
#include <gtest/gtest.h>

#include <vector>

#include "forms/Scaling.h"

namespace {

TEST(ScalingTest, TheRatioIsTheResolutionOver96InQuarterSteps) {
    const struct {
        int dpi;
        TScaleRatio ratio;
    } cases[] = {
        {96, {1, 1}},  {72, {1, 1}},  {0, {1, 1}},   {101, {1, 1}},  // 1.05 rounds to 1
        {108, {5, 4}},                                               // 1.125 rounds up to 1.25
        {120, {5, 4}}, {144, {6, 4}}, {168, {7, 4}}, {192, {8, 4}}, {200, {8, 4}}, {288, {12, 4}},
    };
    for (const auto& c : cases) EXPECT_EQ(ScaleForPixelsPerInch(c.dpi), c.ratio) << c.dpi;
}

TEST(ScalingTest, ScaledLengthsRoundHalfAwayFromZero) {
    const struct {
        TScaleRatio ratio;
        int designed;
        int scaled;
    } cases[] = {
        {{8, 4}, 216, 432}, {{8, 4}, 95, 190}, {{8, 4}, -13, -26}, {{5, 4}, 2, 3},
        {{5, 4}, -2, -3},   {{5, 4}, 1, 1},    {{6, 4}, 13, 20},   {{1, 1}, 7, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.ratio(c.designed), c.scaled)
            << c.designed << " * " << c.ratio.numerator << "/" << c.ratio.denominator;
}

// Builds an Image from its size and a row-major pixel list.
display::Image image(int width, int height, std::vector<display::Color> pixels) {
    return display::Image{width, height, std::move(pixels)};
}

TEST(ScalingTest, StretchedImagesTakeTheNearestPixel) {
    const struct {
        const char* name;
        display::Image source;
        int width;
        int height;
        std::vector<display::Color> expected;
    } cases[] = {
        {"doubled", image(2, 1, {1, 2}), 4, 2, {1, 1, 2, 2, 1, 1, 2, 2}},
        {"by a quarter", image(4, 1, {1, 2, 3, 4}), 5, 1, {1, 1, 2, 3, 4}},
        {"halved", image(4, 2, {1, 2, 3, 4, 5, 6, 7, 8}), 2, 1, {1, 3}},
        {"unchanged", image(2, 2, {1, 2, 3, 4}), 2, 2, {1, 2, 3, 4}},
        {"to nothing", image(2, 2, {1, 2, 3, 4}), 0, 0, {}},
        {"from nothing", image(0, 0, {}), 4, 4, {}},
    };
    for (const auto& c : cases) {
        const display::Image stretched = StretchImage(c.source, c.width, c.height);
        EXPECT_EQ(stretched.pixels, c.expected) << c.name;
        EXPECT_EQ(stretched.width * stretched.height, static_cast<int>(c.expected.size())) << c.name;
    }
}

}  // namespace
