#include "display/wayland/DirtyRows.h"

#include <algorithm>

namespace display::wayland {

void DirtyRows::reset(int height) {
    spans_.assign(static_cast<std::size_t>(std::max(height, 0)), Span{});
    rows_.clear();
    sorted_ = true;
}

void DirtyRows::mark(int y, int left, int right) {
    if (y < 0 || y >= static_cast<int>(spans_.size()) || right <= left) return;
    Span& span = spans_[static_cast<std::size_t>(y)];
    if (span.right == span.left) {
        span = Span{left, right};
        if (!rows_.empty() && rows_.back() > y) sorted_ = false;
        rows_.push_back(y);
        return;
    }
    span.left = std::min(span.left, left);
    span.right = std::max(span.right, right);
}

void DirtyRows::mark(Rect area) {
    for (int y = area.y; y < area.y + area.height; ++y) mark(y, area.x, area.x + area.width);
}

void DirtyRows::sortRows() {
    if (!sorted_) std::sort(rows_.begin(), rows_.end());
    sorted_ = true;
}

std::vector<Rect> DirtyRows::bands(int bandHeight) {
    std::vector<Rect> result;
    int left = 0, right = 0, top = 0, bottom = 0;
    forEach([&](int y, int l, int r) {
        if (bottom > top) {
            if (y == bottom && bottom - top < bandHeight) {
                left = std::min(left, l);
                right = std::max(right, r);
                bottom = y + 1;
                return;
            }
            result.push_back(Rect{left, top, right - left, bottom - top});
        }
        left = l, right = r, top = y, bottom = y + 1;
    });
    if (bottom > top) result.push_back(Rect{left, top, right - left, bottom - top});
    return result;
}

void DirtyRows::clear() {
    for (int y : rows_) spans_[static_cast<std::size_t>(y)] = Span{};
    rows_.clear();
    sorted_ = true;
}

}  // namespace display::wayland
