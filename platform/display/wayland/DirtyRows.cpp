#include "display/wayland/DirtyRows.h"

#include <algorithm>

#include "display/wayland/WaylandTunables.h"

namespace display::wayland {

void DirtyRows::reset(Size size) {
    width_ = std::max(size.width, 0);
    height_ = std::max(size.height, 0);
    shift_ = tunables::narrowestChunkShift;
    while ((64 << shift_) < width_) ++shift_;
    masks_.assign(static_cast<std::size_t>(height_), 0);
    top_ = height_, bottom_ = 0;
}

void DirtyRows::mark(Rect area) {
    for (int y = std::max(area.y, 0); y < area.y + area.height && y < height_; ++y)
        mark(y, area.x, area.x + area.width);
}

// Column by column of chunks rather than row by row: a steep line comes to a
// few tight loops instead of a test for each of its rows. In a column of
// chunks the line's pixels lie within half a pixel of the exact line over the
// column's pixels, so that line widened by a pixel at each end, and by two
// rows above and below, holds them all; the few extra rows cost a little
// copying. Reckoned in doubles, which no coordinate overflows.
void DirtyRows::markLine(Point from, Point to) {
    if (from.x > to.x) std::swap(from, to);
    const int left = std::max(from.x, 0), right = std::min(to.x, width_ - 1);
    if (left > right) return;
    const double top = std::min(from.y, to.y), bottom = std::max(from.y, to.y);
    if (from.x == to.x) {
        markColumn(left >> shift_, static_cast<int>(top), static_cast<int>(bottom));
        return;
    }
    const double slope = (static_cast<double>(to.y) - from.y) / (static_cast<double>(to.x) - from.x);
    for (int chunk = left >> shift_; chunk <= right >> shift_; ++chunk) {
        const int first = std::max(chunk << shift_, left), last = std::min(((chunk + 1) << shift_) - 1, right);
        const double y1 = from.y + slope * (first - 1.0 - from.x), y2 = from.y + slope * (last + 1.0 - from.x);
        markColumn(chunk, static_cast<int>(std::clamp(std::min(y1, y2) - 2, top, bottom)),
                   static_cast<int>(std::clamp(std::max(y1, y2) + 2, top, bottom)));
    }
}

void DirtyRows::markColumn(int chunk, int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, height_ - 1);
    if (first > last) return;
    const std::uint64_t bit = std::uint64_t{1} << chunk;
    for (int y = first; y <= last; ++y) masks_[static_cast<std::size_t>(y)] |= bit;
    top_ = std::min(top_, first);
    bottom_ = std::max(bottom_, last + 1);
}

void DirtyRows::add(const DirtyRows& other) {
    if (other.empty()) return;
    for (int y = other.top_; y < other.bottom_; ++y)
        masks_[static_cast<std::size_t>(y)] |= other.masks_[static_cast<std::size_t>(y)];
    top_ = std::min(top_, other.top_);
    bottom_ = std::max(bottom_, other.bottom_);
}

std::vector<Rect> DirtyRows::bands(int bandHeight) const {
    std::vector<Rect> result;
    for (int top = top_; top < bottom_; top += bandHeight) {
        std::uint64_t mask = 0;
        int first = -1, last = -1;  // the band's first and last rows that changed
        for (int y = top; y < std::min(top + bandHeight, bottom_); ++y) {
            if (masks_[static_cast<std::size_t>(y)] == 0) continue;
            mask |= masks_[static_cast<std::size_t>(y)];
            if (first < 0) first = y;
            last = y;
        }
        forEachRun(mask, [&](int left, int right) {
            result.push_back(Rect{left, first, right - left, last + 1 - first});
        });
    }
    return result;
}

void DirtyRows::clear() {
    if (!empty()) std::fill(masks_.begin() + top_, masks_.begin() + bottom_, 0);
    top_ = height_, bottom_ = 0;
}

}  // namespace display::wayland
