/*
 * Checks that a PixelFormat built from a visual's red, green and blue masks packs a colour into
 * that visual's pixel. One parameterised test runs cases for 24-bit RGB and BGR order, 16-bit 565
 * and 30-bit 101010 visuals.
 */
#include <gtest/gtest.h>

#include "display/x11/PixelFormat.h"

using display::x11::PixelFormat;

namespace {
struct PixelCase {
    const char* visual;
    // Each mask marks the bits its channel takes in a pixel.
    unsigned long red, green, blue;  // masks
    display::Color color;
    unsigned long pixel;
};
// Names a case by its visual and its colour in hex.
void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.visual << " 0x" << std::hex << c.color; }
}  // namespace

class PixelFormatTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PixelFormatTest, ColourGoesToTheVisualsChannels) {
    const PixelCase& c = GetParam();
    EXPECT_EQ(PixelFormat(c.red, c.green, c.blue).pixel(c.color), c.pixel) << c.visual;
}

// In these cases a Color holds red in its low byte and blue in bits 16 to 23, so 0x123456 is red
// 0x56, green 0x34 and blue 0x12, which gives 0x563412 in RGB 888. Narrower channels keep the top
// bits: red 0x80 becomes 5-bit 0x10, which is pixel 0x8000 in 565. In 101010, 0xFF becomes 0x3FF
// and 0 stays 0.
INSTANTIATE_TEST_SUITE_P(Visuals, PixelFormatTest,
                         ::testing::Values(PixelCase{"RGB 888", 0xFF0000, 0xFF00, 0xFF, 0x000000FF, 0xFF0000},
                                           PixelCase{"RGB 888", 0xFF0000, 0xFF00, 0xFF, 0x00123456, 0x563412},
                                           PixelCase{"BGR 888", 0xFF, 0xFF00, 0xFF0000, 0x00123456, 0x123456},
                                           PixelCase{"RGB 565", 0xF800, 0x7E0, 0x1F, 0x00FFFFFF, 0xFFFF},
                                           PixelCase{"RGB 565", 0xF800, 0x7E0, 0x1F, 0x000000FF, 0xF800},
                                           PixelCase{"RGB 565", 0xF800, 0x7E0, 0x1F, 0x00000080, 0x8000},
                                           PixelCase{"RGB 101010", 0x3FF00000, 0xFFC00, 0x3FF, 0x00FF00FF, 0x3FF003FF},
                                           PixelCase{"RGB 101010", 0x3FF00000, 0xFFC00, 0x3FF, 0x00000000, 0x0}));
