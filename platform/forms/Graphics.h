// Colours and fonts as the form library names them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/Display.h"
#include "forms/Layout.h"
#include "forms/Property.h"

// A colour: 0x00BBGGRR, or a system colour with the top bit set.
using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor SystemColor(int index) { return static_cast<TColor>(0x80000000u | static_cast<unsigned>(index)); }
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clBtnHighlight = SystemColor(20);

// The plain RGB value of a colour, system colours resolved.
display::Color ColorToRGB(TColor color);
// A colour property of a layout: a name such as clBlack, or a number.
TColor LayoutColor(const LayoutValue& value);

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TFont {
public:
    std::string Name = "System";
    int Height = -13;  // negative: the character height in pixels
    TColor Color = clWindowText;
    unsigned Style = 0;

    // Sets Name, Height, Color or Style from a layout; false for other names.
    bool SetProperty(const std::string& name, const LayoutValue& value);
    display::FontSpec Spec() const;

private:
    static const Property<TFont> properties_[];
};
