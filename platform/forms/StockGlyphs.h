// The glyphs that a button's Kind brings with it: two 18 x 18 images side by
// side, the first for the enabled button and the second for the disabled one.
#pragma once

#include "display/Display.h"
#include "forms/TBitBtn.h"

// The kind's glyph; an empty image for bkCustom, which has none.
const display::Image& StockGlyph(TBitBtnKind kind);
