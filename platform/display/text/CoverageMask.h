// How much of each pixel a line of glyphs covers, in one area of the pixels.
// Glyphs that overlap add up, as they do in the X server's glyph mask, and the
// colour is blended in once over the total.
#pragma once

#include <cstdint>
#include <vector>

#include "display/Raster.h"
#include "display/text/Glyph.h"

namespace display::text {

class CoverageMask {
public:
    explicit CoverageMask(Rect area);

    // Adds the glyph's picture with its top-left pixel at (x, y); what falls
    // outside the area is left out.
    void add(std::int64_t x, std::int64_t y, const Glyph& glyph);
    // Blends `color` over the pixels as far as they are covered; the colour is
    // in the pixels' own layout, each of its three low bytes a channel. Returns
    // the area, clipped to the pixels.
    Rect blend(PixelRows rows, Color color) const;

private:
    Rect area_;
    std::vector<std::uint8_t> coverage_;
};

}  // namespace display::text
