#include "display/wayland/DirtyRows.h"

#include <algorithm>

namespace display::wayland {

namespace {
// Chunks narrower than 1 << 4 pixels would make the damage a swarm of tiny rectangles.
constexpr int narrowestShift = 4;
}  // namespace

void DirtyRows::reset(Size size) {
    width_ = std::max(size.width, 0);
    shift_ = narrowestShift;
    while ((64 << shift_) < width_) ++shift_;
    masks_.assign(static_cast<std::size_t>(std::max(size.height, 0)), 0);
    rows_.clear();
    sorted_ = true;
}

void DirtyRows::noteRow(int y) {
    if (!rows_.empty() && rows_.back() > y) sorted_ = false;
    rows_.push_back(y);
}

void DirtyRows::mark(Rect area) {
    for (int y = std::max(area.y, 0); y < area.y + area.height && y < static_cast<int>(masks_.size()); ++y)
        mark(y, area.x, area.x + area.width);
}

void DirtyRows::add(const DirtyRows& other) {
    for (int y : other.rows_) {
        std::uint64_t& mask = masks_[static_cast<std::size_t>(y)];
        if (mask == 0) noteRow(y);
        mask |= other.masks_[static_cast<std::size_t>(y)];
    }
}

void DirtyRows::sortRows() {
    if (!sorted_) std::sort(rows_.begin(), rows_.end());
    sorted_ = true;
}

std::vector<Rect> DirtyRows::bands(int bandHeight) {
    std::vector<Rect> result;
    sortRows();
    std::size_t i = 0;
    while (i < rows_.size()) {
        const int top = rows_[i];
        std::uint64_t mask = 0;
        int bottom = top;
        while (i < rows_.size() && rows_[i] < top + bandHeight) {
            mask |= masks_[static_cast<std::size_t>(rows_[i])];
            bottom = rows_[i] + 1;
            ++i;
        }
        forEachRun(mask, [&](int left, int right) { result.push_back(Rect{left, top, right - left, bottom - top}); });
    }
    return result;
}

void DirtyRows::clear() {
    for (int y : rows_) masks_[static_cast<std::size_t>(y)] = 0;
    rows_.clear();
    sorted_ = true;
}

}  // namespace display::wayland
