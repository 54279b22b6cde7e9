// The pixels changed since some moment, as a set of column chunks per row (at
// most 64 chunks a row, each a bit, each a power of two wide): a line across
// the screen marks a chunk or two per row, not its whole bounding box, and the
// figure's lines at both ends of a row do not make the whole row dirty.
// Copying and damaging what changed so stays close to the cost of the drawing.
// Marking keeps no list: it sets bits and widens the range of marked rows,
// which are scanned once a frame.
#pragma once

#include <cstdint>
#include <vector>

#include "display/Display.h"

namespace display::wayland {

class DirtyRows {
public:
    // Forgets everything and takes the image's new size.
    void reset(Size size);
    // Columns [left, right) of row y changed; what lies outside is ignored.
    void mark(int y, int left, int right) {
        left = left < 0 ? 0 : left;
        right = right > width_ ? width_ : right;
        if (static_cast<unsigned>(y) >= static_cast<unsigned>(height_) || right <= left) return;
        const int first = left >> shift_, last = (right - 1) >> shift_;
        const std::uint64_t bits = (~std::uint64_t{0} << first) & (~std::uint64_t{0} >> (63 - last));
        std::uint64_t& mask = masks_[static_cast<std::size_t>(y)];
        if ((mask & bits) == bits) return;
        mask |= bits;
        if (y < top_) top_ = y;
        if (y >= bottom_) bottom_ = y + 1;
    }
    void mark(Rect area);
    // The pixels of a line drawn from `from` to `to`, and a few more near it.
    void markLine(Point from, Point to);
    // Marks everything `other` (of the same size) has marked.
    void add(const DirtyRows& other);
    bool empty() const { return top_ >= bottom_; }
    // Calls f(y, left, right) for every run of changed chunks, top row first.
    template <typename F>
    void forEach(F&& f) const {
        for (int y = top_; y < bottom_; ++y)
            forEachRun(masks_[static_cast<std::size_t>(y)], [&](int l, int r) { f(y, l, r); });
    }
    // The changed chunks of up to `bandHeight` neighbouring rows gathered into
    // rectangles, one per run of chunks changed in any row of the band.
    std::vector<Rect> bands(int bandHeight) const;
    void clear();

private:
    // Chunk `chunk` of the rows [first, last], as far as they lie inside.
    void markColumn(int chunk, int first, int last);
    // Calls f(left, right) in pixels for each run of set bits of a row's mask.
    template <typename F>
    void forEachRun(std::uint64_t mask, F&& f) const {
        while (mask != 0) {
            const int first = __builtin_ctzll(mask);
            const std::uint64_t shifted = mask >> first;
            const int length = shifted == ~std::uint64_t{0} ? 64 - first : __builtin_ctzll(~shifted);
            const int left = first << shift_, right = std::min(width_, (first + length) << shift_);
            f(left, right);
            if (first + length >= 64) break;
            mask &= ~(((std::uint64_t{1} << length) - 1) << first);
        }
    }

    int width_ = 0;
    int height_ = 0;
    int shift_ = 0;                     // a bit stands for 1 << shift_ pixels
    std::vector<std::uint64_t> masks_;  // per row
    int top_ = 0, bottom_ = 0;          // the rows [top_, bottom_) hold every bit set; top_ is height_ when none
};

}  // namespace display::wayland
