/*
 * Scales the picture together with the control's bounds, and draws it at the control's position,
 * with no fill behind it, dropping one colour when Transparent is set.
 */
#include "forms/TImage.h"

TImage::TImage(TComponent* owner) : TControl(owner) {}

void TImage::ChangeScale(TScaleRatio scale) {
    TControl::ChangeScale(scale);
    Picture = StretchImage(Picture, scale(Picture.width), scale(Picture.height));
}

void TImage::Paint(TCanvas& canvas) {
    if (Picture.width <= 0 || Picture.height <= 0) return;
    std::optional<TColor> transparent;
    // Column 0 of the last row is the bottom-left pixel; every pixel of its colour is left out.
    if (Transparent) transparent = static_cast<TColor>(Picture.at(0, Picture.height - 1));
    canvas.Draw(Left, Top, Picture, display::Rect{0, 0, Picture.width, Picture.height}, transparent);
}
