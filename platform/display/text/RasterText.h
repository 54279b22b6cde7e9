// Text drawn into pixels in memory as Xft draws it on X: the same fonts for a
// FontSpec (FontChoice), the same metrics and advances, and glyphs blended as
// the X server blends them, so a backend that rasterises itself shows the
// same text. Fonts are opened once and kept.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "display/Raster.h"

struct FT_LibraryRec_;

namespace display::text {

class FontFace;

class RasterText {
public:
    RasterText();
    ~RasterText();
    RasterText(const RasterText&) = delete;
    RasterText& operator=(const RasterText&) = delete;

    // All three throw std::runtime_error when no font matches.
    FontMetrics metrics(const FontSpec& font);
    Size extent(const FontSpec& font, std::string_view utf8);
    // Blends the text over the pixels with the top of its line at topLeft.y.
    // The colour is in the pixels' own layout: each of its three low bytes is
    // a channel. Returns the part of the pixels it drew on.
    //
    // As with Xft, the text ends at the first byte that does not begin a
    // valid UTF-8 sequence, and a character the font lacks is drawn as its
    // missing-character glyph.
    Rect draw(PixelRows rows, Point topLeft, std::string_view utf8, const FontSpec& font, Color color);

private:
    struct LibraryDone {
        void operator()(FT_LibraryRec_* library) const;
    };

    FontFace& open(const FontSpec& font);

    std::unique_ptr<FT_LibraryRec_, LibraryDone> library_;
    std::map<std::tuple<std::string, int, bool>, std::unique_ptr<FontFace>> fonts_;
};

}  // namespace display::text
