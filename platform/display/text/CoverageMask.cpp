/*
 * Collects glyph coverage into one byte per pixel over a fixed area, then lays a solid colour
 * through it onto pixel rows. Overlapping glyphs add up to at most 255, and blending mixes each
 * colour channel by that coverage, keeping the underlying pixel's top byte.
 */
#include "display/text/CoverageMask.h"

#include <algorithm>

namespace display::text {

namespace {

// x * y / 255, rounded as the X server's pixel arithmetic rounds it.
constexpr unsigned scaled(unsigned x, unsigned y) {
    // Adding 128 and then t >> 8 divides by 255 with rounding: scaled(255, 255) gives t = 65153,
    // then (65153 + 254) >> 8 = 255.
    const unsigned t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// The colour over the pixel at `coverage`: the X server's Over with a solid
// source through a coverage mask. The two parts never add up past 255.
Color blended(Color under, Color over, unsigned coverage) {
    Color out = under & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned top = over >> shift & 0xFFu, bottom = under >> shift & 0xFFu;
        out |= (scaled(top, coverage) + scaled(bottom, 255 - coverage)) << shift;
    }
    return out;
}

}  // namespace

CoverageMask::CoverageMask(Rect area)
    : area_(area), coverage_(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height)) {}

void CoverageMask::add(std::int64_t x, std::int64_t y, const Glyph& glyph) {
    const std::int64_t left = std::max<std::int64_t>(x, area_.x), top = std::max<std::int64_t>(y, area_.y);
    const std::int64_t right = std::min<std::int64_t>(x + glyph.width, std::int64_t{area_.x} + area_.width);
    const std::int64_t bottom = std::min<std::int64_t>(y + glyph.height, std::int64_t{area_.y} + area_.height);
    for (std::int64_t row = top; row < bottom; ++row) {
        // Glyph rows start at the glyph's own origin; mask rows at the area's.
        const std::uint8_t* from = &glyph.coverage[static_cast<std::size_t>((row - y) * glyph.width + (left - x))];
        std::uint8_t* to = &coverage_[static_cast<std::size_t>((row - area_.y) * area_.width + (left - area_.x))];
        for (std::int64_t n = left; n < right; ++n, ++from, ++to)
            *to = static_cast<std::uint8_t>(std::min(255, *to + *from));
    }
}

Rect CoverageMask::blend(PixelRows rows, Color color) const {
    const Rect drawn = area_.intersect(Rect{0, 0, rows.width, rows.height});
    for (int y = drawn.y; y < drawn.y + drawn.height; ++y) {
        const std::uint8_t* coverage = &coverage_[static_cast<std::size_t>((y - area_.y) * area_.width)];
        for (int x = drawn.x; x < drawn.x + drawn.width; ++x) {
            const unsigned c = coverage[x - area_.x];
            // Uncovered pixels are left exactly as they were.
            if (c != 0) rows.at(x, y) = blended(rows.at(x, y), color, c);
        }
    }
    return drawn;
}

}  // namespace display::text
