#include "display/wayland/DirtyRows.h"

#include <algorithm>

namespace display::wayland {

namespace {
// Chunks narrower than 1 << 4 pixels would make the damage a swarm of tiny rectangles.
constexpr int narrowestShift = 4;
}  // namespace

void DirtyRows::reset(Size size) {
    width_ = std::max(size.width, 0);
    height_ = std::max(size.height, 0);
    shift_ = narrowestShift;
    while ((64 << shift_) < width_) ++shift_;
    masks_.assign(static_cast<std::size_t>(height_), 0);
    top_ = height_, bottom_ = 0;
}

void DirtyRows::mark(Rect area) {
    for (int y = std::max(area.y, 0); y < area.y + area.height && y < height_; ++y)
        mark(y, area.x, area.x + area.width);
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
