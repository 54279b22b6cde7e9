// The pixels changed since some moment, as a column range per row: a line
// across the screen marks a pixel or two per row, not its whole bounding box,
// so that copying and damaging what changed stays as cheap as the drawing.
#pragma once

#include <vector>

#include "display/Display.h"

namespace display::wayland {

class DirtyRows {
public:
    // Forgets everything and takes the image's new height.
    void reset(int height);
    // Columns [left, right) of row y changed; rows outside are ignored.
    void mark(int y, int left, int right);
    void mark(Rect area);
    bool empty() const { return rows_.empty(); }
    // Calls f(y, left, right) for every changed row, top first.
    template <typename F>
    void forEach(F&& f) {
        sortRows();
        for (int y : rows_) f(y, spans_[y].left, spans_[y].right);
    }
    // The changed rows gathered into rectangles of at most `bandHeight`
    // neighbouring rows each, spanning the union of their columns.
    std::vector<Rect> bands(int bandHeight);
    void clear();

private:
    struct Span {
        int left = 0;
        int right = 0;  // right == left: clean
    };
    void sortRows();

    std::vector<Span> spans_;
    std::vector<int> rows_;  // the rows with a span, in the order first marked
    bool sorted_ = true;
};

}  // namespace display::wayland
