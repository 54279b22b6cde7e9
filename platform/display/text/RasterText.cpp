/*
 * Turns UTF-8 text into pixels. RasterText keeps one FreeType library and one FontFace per name,
 * pixel size and bold flag, and open creates that face on first use. metrics, extent and draw all
 * go through open. extent adds up the glyph advances. draw places each glyph against the baseline,
 * bounds the inked ones, clips that box to the pixels, and gathers their coverage into one
 * CoverageMask before blending the colour once.
 */
#include "display/text/RasterText.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <vector>

#include "display/text/CoverageMask.h"
#include "display/text/FontFace.h"

namespace display::text {

namespace {

// Calls each(character) for the text's characters up to the first invalid
// sequence, decoded by the same routine Xft decodes with.
template <typename Each>
void forEachCharacter(std::string_view utf8, Each&& each) {
    // At most six bytes are offered, so the decoder never reads past the end of the view; with two
    // bytes left it is given two.
    constexpr std::size_t longestSequence = 6;
    for (std::size_t at = 0; at < utf8.size();) {
        FcChar32 character = 0;
        const int length = FcUtf8ToUcs4(reinterpret_cast<const FcChar8*>(utf8.data() + at), &character,
                                        static_cast<int>(std::min(utf8.size() - at, longestSequence)));
        // A zero or negative length means an invalid or cut-off sequence, and the rest of the text
        // is dropped, valid characters included.
        if (length <= 0) return;
        each(static_cast<char32_t>(character));
        at += static_cast<std::size_t>(length);
    }
}

// A glyph and the top-left corner of its picture.
struct Placed {
    const Glyph* glyph;
    std::int64_t x;
    std::int64_t y;
};

}  // namespace

void RasterText::LibraryDone::operator()(FT_LibraryRec_* library) const { FT_Done_FreeType(library); }

RasterText::RasterText() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("cannot start FreeType");
    library_.reset(library);
}

RasterText::~RasterText() = default;

FontFace& RasterText::open(const FontSpec& font) {
    auto key = std::make_tuple(font.name, font.pixelSize, font.bold);
    auto found = fonts_.find(key);
    // If the FontFace constructor throws, nothing is stored, so the next call for the same spec
    // tries again.
    if (found == fonts_.end()) found = fonts_.emplace(key, std::make_unique<FontFace>(library_.get(), font)).first;
    return *found->second;
}

FontMetrics RasterText::metrics(const FontSpec& font) { return open(font).metrics(); }

Size RasterText::extent(const FontSpec& font, std::string_view utf8) {
    FontFace& face = open(font);
    long long width = 0;
    forEachCharacter(utf8, [&](char32_t c) { width += face.glyph(c).advance; });
    // The advances are summed in long long and clamped, so a very long text saturates at INT_MAX
    // instead of wrapping.
    return Size{static_cast<int>(std::clamp<long long>(width, INT_MIN, INT_MAX)), face.metrics().height()};
}

// The glyphs are placed first, so that the coverage is gathered only over the
// part of their box that lies inside the pixels.
Rect RasterText::draw(PixelRows rows, Point topLeft, std::string_view utf8, const FontSpec& font, Color color) {
    FontFace& face = open(font);
    // The baseline lies ascent pixels below the line's top. With topLeft.y 10 and ascent 12 it is
    // 22, and a glyph with top 9 starts at row 13. It is reckoned in 64 bits so extreme positions
    // do not overflow.
    const std::int64_t baseline = std::int64_t{topLeft.y} + face.metrics().ascent;
    std::vector<Placed> placed;
    std::int64_t pen = topLeft.x;
    std::int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
    forEachCharacter(utf8, [&](char32_t c) {
        const Glyph& glyph = face.glyph(c);
        const Placed at{&glyph, pen + glyph.left, baseline - glyph.top};
        pen += glyph.advance;
        // Blank glyphs such as a space still move the pen but neither get placed nor widen the
        // box.
        if (glyph.width == 0 || glyph.height == 0) return;
        placed.push_back(at);
        left = std::min(left, at.x), top = std::min(top, at.y);
        right = std::max(right, at.x + glyph.width), bottom = std::max(bottom, at.y + glyph.height);
    });
    if (placed.empty()) return Rect{};
    // Once clipped to the pixels, each edge fits in an int, which makes the casts below exact. A
    // box wholly outside the pixels returns an empty Rect before any mask is built.
    left = std::max<std::int64_t>(left, 0), top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, rows.width), bottom = std::min<std::int64_t>(bottom, rows.height);
    if (right <= left || bottom <= top) return Rect{};
    CoverageMask mask(Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                           static_cast<int>(bottom - top)});
    for (const Placed& at : placed) mask.add(at.x, at.y, *at.glyph);
    return mask.blend(rows, color);
}

}  // namespace display::text
