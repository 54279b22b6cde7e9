/*
 * Draws 3-D borders one ring at a time with Frame3D; the raised and sunken edges each draw two
 * rings, so rect shrinks by two pixels on every side.
 */
#include "forms/Frame3D.h"

void Frame3D(TCanvas& canvas, display::Rect& rect, TColor topLeft, TColor bottomRight) {
    // A rect with no area is left unchanged.
    if (rect.width <= 0 || rect.height <= 0) return;
    const int right = rect.x + rect.width - 1;
    const int bottom = rect.y + rect.height - 1;
    canvas.FillRect(display::Rect{rect.x, rect.y, rect.width - 1, 1}, topLeft);
    canvas.FillRect(display::Rect{rect.x, rect.y, 1, rect.height - 1}, topLeft);
    // Top and left stop one pixel short, so the right and bottom sides take the corners. Example:
    // {0,0,4,3} fills {0,0,3,1}, {0,0,1,2}, {3,0,1,3} and {0,2,4,1}, leaving {1,1,2,1}.
    canvas.FillRect(display::Rect{right, rect.y, 1, rect.height}, bottomRight);
    canvas.FillRect(display::Rect{rect.x, bottom, rect.width, 1}, bottomRight);
    rect = display::Rect{rect.x + 1, rect.y + 1, rect.width - 2, rect.height - 2};
}

void DrawRaisedEdge(TCanvas& canvas, display::Rect& rect) {
    Frame3D(canvas, rect, clBtnHighlight, clBlack);
    Frame3D(canvas, rect, clBtnFace, clBtnShadow);
}

void DrawSunkenEdge(TCanvas& canvas, display::Rect& rect) {
    Frame3D(canvas, rect, clBtnShadow, clBtnHighlight);
    Frame3D(canvas, rect, clBlack, clBtnFace);
}
