/*
 * Decodes the embedded bitmap file for each stock kind into an image on the first call. It hands
 * out references to function-local statics that live for the rest of the program. Kinds without a
 * glyph get a shared empty image.
 */
#include "forms/StockGlyphs.h"

#include <cstddef>
#include <span>

#include "forms/Bitmap.h"

extern const unsigned char bkOK_bmp[];
extern const std::size_t bkOK_bmp_size;
extern const unsigned char bkCancel_bmp[];
extern const std::size_t bkCancel_bmp_size;

namespace {

display::Image read(const unsigned char* bytes, std::size_t size) {
    return ReadBitmapFile(std::span<const std::uint8_t>(bytes, size));
}

}  // namespace

const display::Image& StockGlyph(TBitBtnKind kind) {
    // Both glyphs are decoded together, on the first call of StockGlyph.
    static const display::Image ok = read(bkOK_bmp, bkOK_bmp_size);
    static const display::Image cancel = read(bkCancel_bmp, bkCancel_bmp_size);
    static const display::Image none;
    switch (kind) {
        case bkOK: return ok;
        case bkCancel: return cancel;
        default: return none;
    }
}
