/*
 * Implements a button that layout properties give a caption, a glyph strip and Default or Cancel
 * roles, and that the form feeds mouse, Space and dialog keys. A press only marks it held and
 * repaints; the click fires on release, while Enter or Esc click at once through DialogKey. Paint
 * reads these states through Down and IsActiveDefault, so every change ends in Invalidate.
 */
#include "forms/TBitBtn.h"

#include <algorithm>
#include <span>
#include <vector>

#include "display/Keys.h"
#include "forms/Bitmap.h"
#include "forms/Exception.h"
#include "forms/Frame3D.h"
#include "forms/StockGlyphs.h"
#include "forms/TApplication.h"
#include "forms/TForm.h"

namespace {

constexpr LayoutName<TBitBtnKind> kinds[] = {{"bkCustom", bkCustom}, {"bkOK", bkOK}, {"bkCancel", bkCancel}};

// Glyph and caption side by side, this far apart, the pair centred.
constexpr int Spacing = 4;

// A glyph is stored as a 32-bit little-endian length followed by a bitmap file.
display::Image readGlyph(const std::vector<std::uint8_t>& data) {
    if (data.size() < 4) throw Exception("Bitmap image is not valid");
    std::uint32_t length = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
    // The prefix must count exactly the bytes after it: 1,000 stored bytes need a prefix of 996.
    if (length != data.size() - 4) throw Exception("Bitmap image is not valid");
    return ReadBitmapFile(std::span<const std::uint8_t>(data).subspan(4));
}

// A rect with no width, such as no glyph or no caption, adds nothing, so the focus frame surrounds
// only what is drawn.
display::Rect unite(display::Rect a, display::Rect b) {
    if (a.width <= 0) return b;
    if (b.width <= 0) return a;
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
    return display::Rect{left, top, right - left, bottom - top};
}

}  // namespace

TBitBtn::TBitBtn(TComponent* owner) : TControl(owner) { TabStop = true; }

// Custom keeps the caption and glyph; a Caption or Glyph.Data read after Kind replaces what is set
// here.
void TBitBtn::SetKind(TBitBtnKind kind) {
    Kind = kind;
    if (kind == bkOK) {
        Caption = "OK";
        Default = true;
    } else if (kind == bkCancel) {
        Caption = "Cancel";
        Cancel = true;
    }
    if (kind != bkCustom) {
        Glyph = StockGlyph(kind);
        NumGlyphs = 2;
    }
}

void TBitBtn::Click() { CallEventHandler(OnClick, this); }

bool TBitBtn::IsActiveDefault() const {
    TForm* form = Parent();
    // While any button has the focus only it is default; a focused control that is not a button
    // leaves the Default flag in charge.
    if (auto* focused = dynamic_cast<TBitBtn*>(form != nullptr ? form->ActiveControl() : nullptr))
        return focused == this;
    return Default;
}

// ---- input -----------------------------------------------------------------------------

// The press takes the focus first, so that the control losing it is done
// with it before the click.
void TBitBtn::MouseDown(display::Point) {
    SetFocus();
    mouseDown_ = true;
    mouseOver_ = true;
    Invalidate();
}

void TBitBtn::MouseMove(display::Point at) {
    // Only crossing the edge while held flips mouseOver_, so dragging out shows the button raised
    // and dragging back shows it pushed.
    if (!mouseDown_ || Contains(at) == mouseOver_) return;
    mouseOver_ = !mouseOver_;
    Invalidate();
}

void TBitBtn::MouseUp(display::Point at) {
    if (!mouseDown_) return;
    // Cleared before Click, so the handler sees the button up; releasing outside clicks nothing.
    mouseDown_ = false;
    Invalidate();
    if (Contains(at)) Click();
}

void TBitBtn::KeyDown(WORD key) {
    // Further key-downs while Space is held are ignored.
    if (key != display::vk::Space || spaceDown_) return;
    spaceDown_ = true;
    Invalidate();
}

void TBitBtn::KeyUp(WORD key) {
    // Clicks only if the Space press reached this button while it had the focus.
    if (key != display::vk::Space || !spaceDown_) return;
    spaceDown_ = false;
    Invalidate();
    Click();
}

void TBitBtn::DoExit() {
    // Otherwise the button would stay drawn pushed in, and a later Space release here would click
    // it.
    spaceDown_ = false;
    Invalidate();
}

bool TBitBtn::DialogKey(WORD key) {
    // Enter clicks only the active default; Esc clicks any Cancel button, whatever has the focus.
    if ((key == display::vk::Return && IsActiveDefault()) || (key == display::vk::Escape && Cancel)) {
        Click();
        return true;
    }
    return false;
}

// ---- drawing ---------------------------------------------------------------------------

// The default button has a black frame around its 3-D border. The glyph's
// bottom-left pixel gives the colour that is not drawn.
void TBitBtn::Paint(TCanvas& canvas) {
    display::Rect face = BoundsRect();
    if (IsActiveDefault()) Frame3D(canvas, face, clBlack, clBlack);
    if (Down()) DrawSunkenEdge(canvas, face);
    else DrawRaisedEdge(canvas, face);
    canvas.FillRect(face, clBtnFace);

    const TFont& font = EffectiveFont();
    // NumGlyphs below 1 counts as 1, so the division never hits zero.
    const int count = std::max(1, NumGlyphs);
    const display::Size glyph{Glyph.width / count, Glyph.height};
    const display::Size text = Caption.empty() ? display::Size{} : canvas.TextExtent(Caption, font);
    const int gap = glyph.width > 0 && text.width > 0 ? Spacing : 0;
    const int shift = Down() ? 1 : 0;
    // Glyph, gap and caption are centred as one block: Width 75, glyph 16 and caption 30 give x =
    // Left + (75 - 50) / 2 = Left + 12, one more while Down.
    const int x = Left + (Width - (glyph.width + gap + text.width)) / 2 + shift;
    const display::Rect glyphAt{x, Top + (Height - glyph.height) / 2 + shift, glyph.width, glyph.height};
    const display::Rect textAt{x + glyph.width + gap, Top + (Height - text.height) / 2 + shift, text.width,
                               text.height};

    if (glyph.width > 0 && glyph.height > 0) {
        // The strip's second image is the disabled look; a single image serves every state.
        const int image = !Enabled && count > 1 ? 1 : 0;
        canvas.Draw(glyphAt.x, glyphAt.y, Glyph, display::Rect{image * glyph.width, 0, glyph.width, glyph.height},
                    static_cast<TColor>(Glyph.at(0, Glyph.height - 1)));
    }
    if (text.width > 0) {
        TFont look = font;
        if (!Enabled) look.Color = clGrayText;
        canvas.TextOut(textAt.x, textAt.y, Caption, look);
    }
    if (Focused()) {
        // Two pixels outside glyph and caption, kept within face.
        const display::Rect around = unite(glyphAt, textAt);
        canvas.DrawFocusRect(
            display::Rect{around.x - 2, around.y - 2, around.width + 4, around.height + 4}.intersect(face));
    }
}

// Every image of the strip grows alike, pixel for pixel.
void TBitBtn::ChangeScale(TScaleRatio scale) {
    TControl::ChangeScale(scale);
    const int count = std::max(1, NumGlyphs);
    // Each image is scaled alone and multiplied back, so the strip stays a multiple of count wide
    // and its images equal.
    Glyph = StretchImage(Glyph, count * scale(Glyph.width / count), scale(Glyph.height));
}

// ---- layout ----------------------------------------------------------------------------

const Property<TBitBtn> TBitBtn::properties_[] = {
    {"Caption", [](TBitBtn& b, const LayoutValue& v) { b.Caption = v.asString(); }},
    {"Kind", [](TBitBtn& b, const LayoutValue& v) { b.SetKind(v.asEnum(kinds)); }},
    {"Glyph.Data", [](TBitBtn& b, const LayoutValue& v) { b.Glyph = readGlyph(v.asBinary()); }},
    {"NumGlyphs", [](TBitBtn& b, const LayoutValue& v) { b.NumGlyphs = v.asInteger(); }},
    {"Default", [](TBitBtn& b, const LayoutValue& v) { b.Default = v.asBoolean(); }},
    {"Cancel", [](TBitBtn& b, const LayoutValue& v) { b.Cancel = v.asBoolean(); }},
    {"OnClick", [](TBitBtn& b, const LayoutValue& v) { b.OnClick = b.EventHandler(v); }},
};

void TBitBtn::SetProperty(const std::string& name, const LayoutValue& value) {
    // Names not listed, Font.* and place and size among them, go to TControl, which throws for any
    // it does not know.
    if (!ReadProperty(properties_, *this, name, value)) TControl::SetProperty(name, value);
}
