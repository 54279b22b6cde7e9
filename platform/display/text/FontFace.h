// One font as Xft would open it for a FontSpec: matched through fontconfig,
// opened with FreeType at the matched pixel size, loaded and rendered with the
// options the match carries. Its glyphs are rendered once and kept.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <unordered_map>

#include "display/Display.h"
#include "display/text/Glyph.h"

namespace display::text {

class FontFace {
public:
    // Throws std::runtime_error when no font matches or the match cannot be opened.
    FontFace(FT_Library library, const FontSpec& font);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    FontMetrics metrics() const { return metrics_; }
    // The character's glyph, or the font's missing-character glyph.
    const Glyph& glyph(char32_t character);

private:
    Glyph render(FT_UInt index) const;

    FT_Library library_;
    FT_Face face_ = nullptr;
    FT_Int32 loadFlags_ = FT_LOAD_DEFAULT;
    FT_Render_Mode renderMode_ = FT_RENDER_MODE_NORMAL;
    bool embolden_ = false;
    FontMetrics metrics_;
    std::unordered_map<FT_UInt, Glyph> glyphs_;  // by glyph index
};

}  // namespace display::text
