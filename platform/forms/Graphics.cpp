#include "forms/Graphics.h"

#include <cstdlib>
#include <utility>

#include "forms/Exception.h"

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

const std::pair<const char*, TColor> colorNames[] = {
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

}  // namespace

display::Color ColorToRGB(TColor color) {
    if (color < 0) return systemColor(color & 0xFF);
    return static_cast<display::Color>(color) & 0xFFFFFF;
}

TColor LayoutColor(const LayoutValue& value) {
    if (value.kind == LayoutValue::Kind::Integer) return value.asInteger();
    for (const auto& [name, color] : colorNames)
        if (value.asIdentifier() == name) return color;
    throw Exception("Invalid property value: " + value.text + " is not a colour");
}

bool TFont::SetProperty(const std::string& name, const LayoutValue& value) {
    if (name == "Name") {
        Name = value.asString();
    } else if (name == "Height") {
        Height = value.asInteger();
    } else if (name == "Color") {
        Color = LayoutColor(value);
    } else if (name == "Style") {
        Style = 0;
        for (const std::string& item : value.asSet()) {
            if (item == "fsBold") Style |= fsBold;
            else if (item == "fsItalic") Style |= fsItalic;
            else if (item == "fsUnderline") Style |= fsUnderline;
            else if (item == "fsStrikeOut") Style |= fsStrikeOut;
            else throw Exception("Invalid property value: " + item + " is not a font style");
        }
    } else {
        return false;
    }
    return true;
}

// A positive height is the cell height; the character height is about 13/16 of it.
display::FontSpec TFont::Spec() const {
    const int pixels = Height < 0 ? -Height : Height * 13 / 16;
    return display::FontSpec{Name, pixels, Name == "System" || (Style & fsBold) != 0};
}
