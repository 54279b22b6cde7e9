/*
 * Turns colours and font settings into display terms: ColorToRGB resolves a TColor to an RGB
 * value, LayoutColor reads a TColor from a layout value, and TFont applies layout properties
 * through a table of name and setter pairs and then produces a FontSpec.
 */
#include "forms/Graphics.h"

namespace {

// The classic desktop's system colours.
display::Color systemColor(int index) {
    switch (index) {
        case 5: return 0xFFFFFF;   // window
        case 8: return 0x000000;   // window text
        case 13: return 0x800000;  // highlight (navy)
        case 14: return 0xFFFFFF;  // highlight text
        case 15: return 0xC0C0C0;  // button face
        case 16: return 0x808080;  // button shadow
        case 17: return 0x808080;  // grey text
        case 18: return 0x000000;  // button text
        case 20: return 0xFFFFFF;  // button highlight
        default: return 0x000000;
    }
}

constexpr LayoutName<TColor> colorNames[] = {
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clWindow", clWindow},
    {"clWindowText", clWindowText},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},
    {"clBtnHighlight", clBtnHighlight},
};

constexpr LayoutName<TFontStyle> fontStyles[] = {
    {"fsBold", fsBold},
    {"fsItalic", fsItalic},
    {"fsUnderline", fsUnderline},
    {"fsStrikeOut", fsStrikeOut},
};

}  // namespace

display::Color ColorToRGB(TColor color) {
    // A negative TColor picks a system colour by its low byte; an index the switch does not list
    // gives black.
    if (color < 0) return systemColor(color & 0xFF);
    // Any other colour keeps only its low 24 bits, so 0x12345678 gives 0x345678.
    return static_cast<display::Color>(color) & 0xFFFFFF;
}

TColor LayoutColor(const LayoutValue& value) {
    // A number is taken as it is; anything else has to be one of the colour names in the table.
    if (value.kind == LayoutValue::Kind::Integer) return value.asInteger();
    return value.asEnum(colorNames, "a colour");
}

const Property<TFont> TFont::properties_[] = {
    {"Name", [](TFont& f, const LayoutValue& v) { f.Name = v.asString(); }},
    {"Height", [](TFont& f, const LayoutValue& v) { f.Height = v.asInteger(); }},
    {"Color", [](TFont& f, const LayoutValue& v) { f.Color = LayoutColor(v); }},
    {"Style", [](TFont& f, const LayoutValue& v) { f.Style = v.asFlags(fontStyles, "a font style"); }},
};

// Hands the property name and value to ReadProperty together with the table of setters above.
bool TFont::SetProperty(const std::string& name, const LayoutValue& value) {
    return ReadProperty(properties_, *this, name, value);
}

// A positive height is the cell height; the character height is about 13/16 of it.
display::FontSpec TFont::Spec() const {
    // A negative Height is the character height itself, so -12 gives 12 pixels; a positive 16
    // gives 16 * 13 / 16 = 13 with integer division.
    const int pixels = Height < 0 ? -Height : Height * 13 / 16;
    // The font named System is always bold, whatever its Style holds.
    return display::FontSpec{Name, pixels, Name == "System" || (Style & fsBold) != 0};
}
