#include "display/LitLines.h"

#include <algorithm>

namespace display {

namespace {
// With more lines lit than this a buffer is brought up to date by copying, so
// that the list stays short and redrawing it quick.
constexpr std::size_t mostLines = 32;
}  // namespace

void LitLines::cleared() {
    lines_.clear();
    known_ = exact_ = true;
}

void LitLines::drawn(Point from, Point to, Color color) {
    if (!known_) return;
    if (color != background_) {
        lines_.push_back(Line{from, to, color});
        if (lines_.size() > mostLines) lost();
        return;
    }
    const auto lit = std::find_if(lines_.begin(), lines_.end(),
                                  [&](const Line& line) { return line.from == from && line.to == to; });
    if (lit == lines_.end() && lines_.empty()) return;  // background on background
    if (lit != lines_.end()) lines_.erase(lit);
    // The lines still lit may have been cut where the one put out crossed them.
    exact_ = lines_.empty();
}

void LitLines::lost() {
    lines_.clear();
    known_ = exact_ = false;
}

void LitLines::redraw(PixelRows rows, const LitLines& now) const {
    update(now, [&](Point from, Point to, Color color) { drawLine(rows, from, to, color); });
}

}  // namespace display
