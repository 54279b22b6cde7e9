/*
 * Works out the scale ratio for a screen resolution in quarter steps and applies it to lengths.
 * Also stretches images by nearest-pixel sampling.
 */
#include "forms/Scaling.h"

#include <cstdint>
#include <cstdlib>

namespace {
constexpr int DesignedPixelsPerInch = 96;
constexpr int Steps = 4;  // quarters
}  // namespace

int TScaleRatio::operator()(int designed) const {
    const std::int64_t product = std::int64_t{designed} * numerator;
    const std::int64_t half = denominator / 2;
    // Worked example at 5/4: 13 gives (65+2)/4 = 16, 10 gives (50+2)/4 = 13, and -10 gives -13.
    // Halves round away from zero.
    const std::int64_t rounded = product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
    return static_cast<int>(rounded);
}

TScaleRatio ScaleForPixelsPerInch(int pixelsPerInch) {
    if (pixelsPerInch <= DesignedPixelsPerInch) return TScaleRatio{};
    // 120 dpi gives (480+48)/96 = 5, so 5/4. 100 dpi gives 4, which is the plain 1/1 ratio.
    const int steps = (pixelsPerInch * Steps + DesignedPixelsPerInch / 2) / DesignedPixelsPerInch;
    return steps == Steps ? TScaleRatio{} : TScaleRatio{steps, Steps};
}

TScaleRatio ScreenScale() { return ScaleForPixelsPerInch(display::screen().pixelsPerInch()); }

display::Image StretchImage(const display::Image& image, int width, int height) {
    display::Image stretched{width, height, {}};
    // Any empty source or target size yields an empty image.
    if (image.width <= 0 || image.height <= 0 || width <= 0 || height <= 0) return display::Image{};
    stretched.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // The source row is y × sourceHeight / height, rounded down, so doubling an 18-pixel glyph
        // to 36 reads row 0 for rows 0 and 1.
        const int sourceY = static_cast<int>(std::int64_t{y} * image.height / height);
        for (int x = 0; x < width; ++x)
            stretched.pixels.push_back(image.at(static_cast<int>(std::int64_t{x} * image.width / width), sourceY));
    }
    return stretched;
}
