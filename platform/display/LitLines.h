// What a surface shows while all that was drawn on it since it was last
// filled with its background is lines: the lines lit, in the order drawn,
// and whether the surface is exactly its background with them drawn on it.
//
// A line drawn again in the background colour with the same ends sets the
// very same pixels, so it puts the lit one out. Once every lit line is out
// the surface is plain background again: each pixel a lit line set last was
// set once more by the line that put it out. In between, a line put out may
// have cut the lines still lit where it crossed them, so the list does not
// tell the pixels until the last is out.
//
// A buffer that showed such a list is brought up to date by putting its lines
// out and drawing the current ones: a moving figure's dozen lines, instead of
// a copy of everything the figure swept over since that buffer was shown.
#pragma once

#include <vector>

#include "display/Display.h"
#include "display/Raster.h"

namespace display {

class LitLines {
public:
    struct Line {
        Point from;
        Point to;
        Color color;
    };

    // Nothing known, as for a buffer not shown yet.
    LitLines() = default;
    // For a surface of that background.
    explicit LitLines(Color background) : background_(background) {}

    // The whole surface was filled with its background.
    void cleared();
    void drawn(Point from, Point to, Color color);
    // Something other than a line was drawn: nothing is known until the next clear.
    void lost();
    // The lines, when the surface is exactly its background with them drawn on it in order.
    const std::vector<Line>* exact() const { return exact_ ? &lines_ : nullptr; }
    // Calls draw(from, to, color) for each line that turns pixels showing this
    // state into pixels showing `now`, a later state of the same surface, in
    // order: this state's lines put out, then the lines of `now`. Both are exact.
    template <typename Draw>
    void update(const LitLines& now, Draw draw) const {
        for (const Line& line : lines_) draw(line.from, line.to, background_);
        for (const Line& line : now.lines_) draw(line.from, line.to, line.color);
    }
    // The same update made in memory.
    void redraw(PixelRows rows, const LitLines& now) const;

private:
    Color background_ = 0;
    std::vector<Line> lines_;
    bool known_ = false;  // only lines were drawn since the last clear
    bool exact_ = false;
};

}  // namespace display
