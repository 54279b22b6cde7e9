/*
 * Implements the base control, which reaches its form through its owner; when the owner is not a
 * form, Invalidate and SetFocus do nothing, Focused is false and its own font is used.
 */
#include "forms/TControl.h"

#include "forms/TForm.h"

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TForm* TControl::Parent() const { return dynamic_cast<TForm*>(Owner()); }

const TFont& TControl::EffectiveFont() const {
    TForm* form = Parent();
    return ParentFont && form != nullptr ? form->Font : Font;
}

void TControl::Invalidate() {
    if (TForm* form = Parent()) form->Invalidate();
}

bool TControl::Focused() const {
    TForm* form = Parent();
    return form != nullptr && form->Active() && form->ActiveControl() == this;
}

void TControl::SetFocus() {
    if (TForm* form = Parent()) form->SetActiveControl(this);
}

void TControl::Paint(TCanvas&) {}

// Each edge is scaled from its designed place, so that controls that met
// still meet and the gaps between them grow alike.
void TControl::ChangeScale(TScaleRatio scale) {
    // Right and bottom are scaled before Left and Top change: if scale maps 10 to 15 and 30 to 45,
    // Left 10 and Width 20 become 15 and 30.
    const int right = scale(Left + Width);
    const int bottom = scale(Top + Height);
    Left = scale(Left);
    Top = scale(Top);
    Width = right - Left;
    Height = bottom - Top;
    // A parent font is scaled once, by the form.
    if (!ParentFont) Font.Height = scale(Font.Height);
}

// Empty defaults: a control overriding none ignores focus, mouse and keys, and WantsKey false
// leaves every key to the form.
void TControl::DoEnter() {}
void TControl::DoExit() {}

void TControl::MouseDown(display::Point) {}
void TControl::MouseMove(display::Point) {}
void TControl::MouseUp(display::Point) {}

void TControl::KeyDown(WORD) {}
void TControl::KeyUp(WORD) {}
void TControl::KeyPress(char32_t) {}
bool TControl::WantsKey(WORD) const { return false; }
bool TControl::DialogKey(WORD) { return false; }

const Property<TControl> TControl::properties_[] = {
    {"Left", [](TControl& c, const LayoutValue& v) { c.Left = v.asInteger(); }},
    {"Top", [](TControl& c, const LayoutValue& v) { c.Top = v.asInteger(); }},
    {"Width", [](TControl& c, const LayoutValue& v) { c.Width = v.asInteger(); }},
    {"Height", [](TControl& c, const LayoutValue& v) { c.Height = v.asInteger(); }},
    {"TabOrder", [](TControl& c, const LayoutValue& v) { c.TabOrder = v.asInteger(); }},
    {"TabStop", [](TControl& c, const LayoutValue& v) { c.TabStop = v.asBoolean(); }},
    {"Visible", [](TControl& c, const LayoutValue& v) { c.Visible = v.asBoolean(); }},
    {"Enabled", [](TControl& c, const LayoutValue& v) { c.Enabled = v.asBoolean(); }},
    {"ParentFont", [](TControl& c, const LayoutValue& v) { c.ParentFont = v.asBoolean(); }},
};

void TControl::SetProperty(const std::string& name, const LayoutValue& value) {
    if (name.starts_with("Font.")) {
        // The five-character prefix is stripped; an unknown font property throws with its full
        // name, and any font property switches to the control's own font unless a later ParentFont
        // sets it back.
        if (!Font.SetProperty(name.substr(5), value)) UnknownProperty(name);
        ParentFont = false;
    } else if (!ReadProperty(properties_, *this, name, value)) {
        UnknownProperty(name);
    }
}
