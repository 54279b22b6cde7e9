/*
 * Draws a label's caption aligned within its bounds, with the parent's colour filled under it
 * unless Transparent is set. The layout reader sets Caption, Alignment and Transparent here and
 * any other property through TControl.
 */
#include "forms/TLabel.h"

#include <algorithm>

#include "forms/TForm.h"

TLabel::TLabel(TComponent* owner) : TControl(owner) {}

// A caption wider than the label overhangs it; the background goes under the
// overhang too, so that drawing the text again does not darken its edges.
void TLabel::Paint(TCanvas& canvas) {
    const TFont& font = EffectiveFont();
    const display::Size text = canvas.TextExtent(Caption, font);
    int x = Left;
    // With Width 100 and text 60 wide, x is Left + 40 here or Left + 20 when centred; text wider
    // than the label makes the offset negative.
    if (Alignment == taRightJustify) x = Left + Width - text.width;
    else if (Alignment == taCenter) x = Left + (Width - text.width) / 2;
    if (!Transparent) {
        const int left = std::min(x, Left);
        const int right = std::max(x + text.width, Left + Width);
        // The fill covers the union of bounds and text, at least the label's height, in clBtnFace
        // when there is no parent.
        canvas.FillRect(display::Rect{left, Top, right - left, std::max(Height, text.height)},
                        Parent() != nullptr ? Parent()->Color : clBtnFace);
    }
    canvas.TextOut(x, Top, Caption, font);
}

namespace {

constexpr LayoutName<TAlignment> alignments[] = {
    {"taLeftJustify", taLeftJustify},
    {"taRightJustify", taRightJustify},
    {"taCenter", taCenter},
};

}  // namespace

const Property<TLabel> TLabel::properties_[] = {
    {"Caption", [](TLabel& l, const LayoutValue& v) { l.Caption = v.asString(); }},
    {"Alignment", [](TLabel& l, const LayoutValue& v) { l.Alignment = v.asEnum(alignments); }},
    {"Transparent", [](TLabel& l, const LayoutValue& v) { l.Transparent = v.asBoolean(); }},
};

void TLabel::SetProperty(const std::string& name, const LayoutValue& value) {
    // Names not in the table fall through to TControl's properties.
    if (!ReadProperty(properties_, *this, name, value)) TControl::SetProperty(name, value);
}
