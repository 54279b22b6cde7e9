// The column of up and down arrows inside the right edge of a spin edit: where
// they sit, which one a point hits, and how each is drawn.
#pragma once

#include "display/Display.h"
#include "forms/TCanvas.h"

enum class SpinArrow { None, Up, Down };

// The designed width of the column, and of the border of the box around it.
// The column grows with the box on a screen of high resolution.
constexpr int SpinArrowWidth = 15;
constexpr int SpinBoxBorder = 2;

// In the coordinates of a box of the given size: the up arrow takes the upper
// half of a column `columnWidth` wide, the down arrow the rest, the two
// sharing one row.
display::Rect SpinArrowRect(display::Size box, SpinArrow arrow, int columnWidth = SpinArrowWidth);
// The arrow at a point of the box; the down arrow owns the shared row.
SpinArrow SpinArrowAt(display::Size box, display::Point at, int columnWidth = SpinArrowWidth);
// One arrow button at `rect` of the canvas, raised, or sunken while held under
// the pointer; its arrowhead grows with the button's width.
void DrawSpinArrow(TCanvas& canvas, display::Rect rect, SpinArrow arrow, bool pressed);
