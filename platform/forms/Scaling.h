// Layouts are designed for 96 pixels per inch. On a desktop set to more
// (Xft.dpi 192, say), forms grow by the ratio, rounded to a quarter, so that
// they keep their size beside the desktop's other windows and text.
#pragma once

#include "display/Display.h"

// A ratio of numerator to denominator, as the form library scales by.
struct TScaleRatio {
    int numerator = 1;
    int denominator = 1;
    bool operator==(const TScaleRatio&) const = default;
    // The designed length at this scale, rounded half away from zero.
    int operator()(int designed) const;
};

// The ratio for a screen of this resolution: 1 at 96 or less, else the
// resolution over 96 in quarter steps (120: 5/4, 144: 6/4, 192: 8/4).
TScaleRatio ScaleForPixelsPerInch(int pixelsPerInch);
// The ratio for the screen the program runs on.
TScaleRatio ScreenScale();

// The image at a new size, each pixel taken from the nearest source pixel, so
// that a glyph's pixel art stays crisp and its transparent colour exact.
display::Image StretchImage(const display::Image& image, int width, int height);
