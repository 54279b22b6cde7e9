#include "forms/TLabel.h"

#include <algorithm>

#include "forms/Exception.h"
#include "forms/TForm.h"

TLabel::TLabel(TComponent* owner) : TControl(owner) {}

// A caption wider than the label overhangs it; the background goes under the
// overhang too, so that drawing the text again does not darken its edges.
void TLabel::Paint(TCanvas& canvas) {
    const TFont& font = EffectiveFont();
    const display::Size text = canvas.TextExtent(Caption, font);
    int x = Left;
    if (Alignment == taRightJustify) x = Left + Width - text.width;
    else if (Alignment == taCenter) x = Left + (Width - text.width) / 2;
    if (!Transparent) {
        const int left = std::min(x, Left);
        const int right = std::max(x + text.width, Left + Width);
        canvas.FillRect(display::Rect{left, Top, right - left, std::max(Height, text.height)},
                        Parent() != nullptr ? Parent()->Color : clBtnFace);
    }
    canvas.TextOut(x, Top, Caption, font);
}

void TLabel::SetProperty(const std::string& name, const LayoutValue& value) {
    if (name == "Caption") {
        Caption = value.asString();
    } else if (name == "Alignment") {
        const std::string& a = value.asIdentifier();
        if (a == "taLeftJustify") Alignment = taLeftJustify;
        else if (a == "taRightJustify") Alignment = taRightJustify;
        else if (a == "taCenter") Alignment = taCenter;
        else throw Exception("Invalid property value: " + a);
    } else if (name == "Transparent") {
        Transparent = value.asBoolean();
    } else {
        TControl::SetProperty(name, value);
    }
}
