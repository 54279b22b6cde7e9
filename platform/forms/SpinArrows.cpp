#include "forms/SpinArrows.h"

#include <algorithm>

#include "forms/Frame3D.h"

namespace {

int upHeight(display::Size box) { return (box.height - 2 * SpinBoxBorder) / 2; }

}  // namespace

display::Rect SpinArrowRect(display::Size box, SpinArrow arrow, int columnWidth) {
    const int x = box.width - SpinBoxBorder - columnWidth;
    const int columnHeight = box.height - 2 * SpinBoxBorder;
    const int up = upHeight(box);
    if (arrow == SpinArrow::Up) return display::Rect{x, SpinBoxBorder, columnWidth, up};
    if (arrow == SpinArrow::Down) return display::Rect{x, SpinBoxBorder + up - 1, columnWidth, columnHeight - up + 1};
    return display::Rect{};
}

SpinArrow SpinArrowAt(display::Size box, display::Point at, int columnWidth) {
    if (SpinArrowRect(box, SpinArrow::Down, columnWidth).contains(at)) return SpinArrow::Down;
    if (SpinArrowRect(box, SpinArrow::Up, columnWidth).contains(at)) return SpinArrow::Up;
    return SpinArrow::None;
}

// A black arrowhead, centred and moved one pixel down and right while
// pressed: three rows high and five pixels wide at its base on the designed
// button, as many more rows as the button is wider.
void DrawSpinArrow(TCanvas& canvas, display::Rect rect, SpinArrow arrow, bool pressed) {
    if (pressed) DrawSunkenEdge(canvas, rect);
    else DrawRaisedEdge(canvas, rect);
    canvas.FillRect(rect, clBtnFace);
    const int rows = std::max(3, 3 * rect.width / SpinArrowWidth);
    const int shift = pressed ? 1 : 0;
    const int centre = rect.x + rect.width / 2 + shift;
    const int top = rect.y + (rect.height - rows) / 2 + shift;
    for (int row = 0; row < rows; ++row) {
        const int half = arrow == SpinArrow::Up ? row : rows - 1 - row;
        canvas.FillRect(display::Rect{centre - half, top + row, 2 * half + 1, 1}, clBlack);
    }
}
