// The period's 3-D borders. Each is drawn inside `rect`, one ring of pixels at
// a time from the outside in, and `rect` shrinks by the width drawn, so that
// it ends as the area the border encloses.
#pragma once

#include "display/Display.h"
#include "forms/Graphics.h"
#include "forms/TCanvas.h"

// One ring: the top and left sides in one colour, the bottom and right sides
// (with the top-right and bottom-left corners) in the other.
void Frame3D(TCanvas& canvas, display::Rect& rect, TColor topLeft, TColor bottomRight);
// A button standing out: white and light grey above and left, black and dark grey below and right.
void DrawRaisedEdge(TCanvas& canvas, display::Rect& rect);
// A text box or a pressed button: the raised edge's colours the other way round.
void DrawSunkenEdge(TCanvas& canvas, display::Rect& rect);
