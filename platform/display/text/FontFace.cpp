#include "display/text/FontFace.h"

#include <fontconfig/fontconfig.h>

#include FT_BITMAP_H
#include FT_SYNTHESIS_H

#include <memory>
#include <stdexcept>
#include <string>

#include "display/Descriptors.h"
#include "display/FontChoice.h"

namespace display::text {

namespace {

struct PatternDestroy {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDestroy>;

// As XftFontOpen asks: the family, weight and pixel size, with the
// configuration's edits and fontconfig's defaults applied before matching.
Pattern match(const FontSpec& font) {
    const FontChoice choice = chooseFont(font);
    Pattern wanted(FcPatternCreate());
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(choice.family.c_str()));
    FcPatternAddDouble(wanted.get(), FC_PIXEL_SIZE, font.pixelSize);
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, choice.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_MEDIUM);
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    Pattern found(FcFontMatch(nullptr, wanted.get(), &result));
    if (!found) throw std::runtime_error("no font matches \"" + font.name + "\"");
    return found;
}

// The option's value in the match, or Xft's default when the match has none.
bool option(const FcPattern* pattern, const char* name, bool otherwise) {
    FcBool value = otherwise;
    return FcPatternGetBool(pattern, name, 0, &value) == FcResultMatch ? value != FcFalse : otherwise;
}
int option(const FcPattern* pattern, const char* name, int otherwise) {
    int value = otherwise;
    return FcPatternGetInteger(pattern, name, 0, &value) == FcResultMatch ? value : otherwise;
}

// Xft's choice of how glyphs are loaded: hinted as the hint style says, no
// embedded bitmaps when antialiased unless the match asks for them, and a
// monochrome target when not antialiased. Glyphs are rendered in grey: a
// subpixel order in the match is not followed.
FT_Int32 loadFlags(const FcPattern* pattern) {
    const bool antialias = option(pattern, FC_ANTIALIAS, true);
    const int hintStyle = option(pattern, FC_HINT_STYLE, FC_HINT_FULL);
    FT_Int32 flags = FT_LOAD_DEFAULT;
    if (antialias && !option(pattern, FC_EMBEDDED_BITMAP, false)) flags |= FT_LOAD_NO_BITMAP;
    if (!option(pattern, FC_HINTING, true) || hintStyle == FC_HINT_NONE) flags |= FT_LOAD_NO_HINTING;
    if (!antialias) {
        flags |= FT_LOAD_TARGET_MONO;
    } else if (hintStyle > FC_HINT_NONE && hintStyle < FC_HINT_FULL) {
        flags |= FT_LOAD_TARGET_LIGHT;
    }
    if (option(pattern, FC_AUTOHINT, false)) flags |= FT_LOAD_FORCE_AUTOHINT;
    return flags;
}

// A 26.6 length rounded to whole pixels.
int wholePixels(FT_Pos length) { return static_cast<int>((length + 32) >> 6); }

}  // namespace

FontFace::FontFace(FT_Library library, const FontSpec& font) : library_(library) {
    const Pattern found = match(font);
    FcChar8* file = nullptr;
    int index = 0;
    double pixelSize = font.pixelSize;
    if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch)
        throw std::runtime_error("no font matches \"" + font.name + "\"");
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &index);
    FcPatternGetDouble(found.get(), FC_PIXEL_SIZE, 0, &pixelSize);
    if (FT_New_Face(library, reinterpret_cast<const char*>(file), index, &face_) != 0) {
        const std::string shortage = DescriptorShortage();
        if (!shortage.empty()) throw std::runtime_error("cannot open the font \"" + font.name + "\": " + shortage);
        throw std::runtime_error("cannot open the font file " + std::string(reinterpret_cast<const char*>(file)));
    }
    const auto size = static_cast<FT_F26Dot6>(pixelSize * 64.0);
    if (FT_Set_Char_Size(face_, size, size, 0, 0) != 0) {
        FT_Done_Face(face_);
        throw std::runtime_error("the font \"" + font.name + "\" has no size " + std::to_string(font.pixelSize));
    }
    loadFlags_ = loadFlags(found.get());
    renderMode_ = option(found.get(), FC_ANTIALIAS, true) ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO;
    embolden_ = option(found.get(), FC_EMBOLDEN, false);
    // Xft takes the size's metrics in whole pixels, cut off.
    metrics_ = FontMetrics{static_cast<int>(face_->size->metrics.ascender >> 6),
                           static_cast<int>(-(face_->size->metrics.descender >> 6))};
}

FontFace::~FontFace() { FT_Done_Face(face_); }

const Glyph& FontFace::glyph(char32_t character) {
    const FT_UInt index = FT_Get_Char_Index(face_, character);
    auto found = glyphs_.find(index);
    if (found == glyphs_.end()) found = glyphs_.emplace(index, render(index)).first;
    return found->second;
}

// A glyph that cannot be loaded or rendered is drawn as nothing.
Glyph FontFace::render(FT_UInt index) const {
    Glyph glyph;
    if (FT_Load_Glyph(face_, index, loadFlags_) != 0) return glyph;
    FT_GlyphSlot slot = face_->glyph;
    if (embolden_) FT_GlyphSlot_Embolden(slot);
    glyph.advance = wholePixels(slot->advance.x);
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, renderMode_) != 0) return glyph;
    // Any bitmap becomes one byte a pixel, with as many levels as it had.
    FT_Bitmap grey;
    FT_Bitmap_Init(&grey);
    if (FT_Bitmap_Convert(library_, &slot->bitmap, &grey, 1) == 0 && grey.num_grays > 1) {
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = static_cast<int>(grey.width);
        glyph.height = static_cast<int>(grey.rows);
        glyph.coverage.reserve(static_cast<std::size_t>(glyph.width) * glyph.height);
        for (int y = 0; y < glyph.height; ++y) {
            const unsigned char* row = grey.buffer + static_cast<std::ptrdiff_t>(y) * grey.pitch;
            for (int x = 0; x < glyph.width; ++x)
                glyph.coverage.push_back(static_cast<std::uint8_t>(row[x] * 255 / (grey.num_grays - 1)));
        }
    }
    FT_Bitmap_Done(library_, &grey);
    return glyph;
}

}  // namespace display::text
