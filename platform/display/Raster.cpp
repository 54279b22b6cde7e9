#include "display/Raster.h"

namespace display {

// Clipped first, so that a rectangle reaching far outside costs no more than
// the pixels it covers and its far edge cannot overflow.
Rect fillRect(PixelRows rows, Rect area, Color color) {
    const int left = std::max(area.x, 0), top = std::max(area.y, 0);
    const auto right = std::min<std::int64_t>(std::int64_t{area.x} + area.width, rows.width);
    const auto bottom = std::min<std::int64_t>(std::int64_t{area.y} + area.height, rows.height);
    if (right <= left || bottom <= top) return Rect{};
    for (int y = top; y < bottom; ++y) std::fill_n(&rows.at(left, y), right - left, color);
    return Rect{left, top, static_cast<int>(right - left), static_cast<int>(bottom - top)};
}

// As on X, only the part of the source inside the picture is drawn, where it would have gone.
Rect drawImage(PixelRows rows, Point to, const Image& picture, Rect source, std::optional<Color> transparent) {
    const Rect area = source.intersect(Rect{0, 0, picture.width, picture.height});
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            const Color c = picture.at(x, y);
            const int tx = to.x + x - source.x, ty = to.y + y - source.y;
            if ((transparent && c == *transparent) || !rows.contains(tx, ty)) continue;
            rows.at(tx, ty) = c;
        }
    }
    const Rect drawn{to.x + area.x - source.x, to.y + area.y - source.y, area.width, area.height};
    return drawn.intersect(Rect{0, 0, rows.width, rows.height});
}

void resetImage(Image& image, Size size, Color color) {
    image.width = size.width;
    image.height = size.height;
    image.pixels.assign(static_cast<std::size_t>(size.width) * size.height, color);
}

}  // namespace display
