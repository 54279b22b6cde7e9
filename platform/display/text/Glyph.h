// One character's picture as a font renders it, placed relative to the pen.
#pragma once

#include <cstdint>
#include <vector>

namespace display::text {

struct Glyph {
    int advance = 0;  // whole pixels the pen moves on
    int left = 0;     // the picture's left edge, right of the pen
    int top = 0;      // the picture's top edge, above the baseline
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // row by row, 255 for fully inked
};

}  // namespace display::text
