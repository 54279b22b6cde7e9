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

void TControl::SetProperty(const std::string& name, const LayoutValue& value) {
    if (name.starts_with("Font.")) {
        if (!Font.SetProperty(name.substr(5), value)) UnknownProperty(name);
        ParentFont = false;
    } else if (name == "Left") Left = value.asInteger();
    else if (name == "Top") Top = value.asInteger();
    else if (name == "Width") Width = value.asInteger();
    else if (name == "Height") Height = value.asInteger();
    else if (name == "TabOrder") TabOrder = value.asInteger();
    else if (name == "TabStop") TabStop = value.asBoolean();
    else if (name == "Visible") Visible = value.asBoolean();
    else if (name == "Enabled") Enabled = value.asBoolean();
    else if (name == "ParentFont") ParentFont = value.asBoolean();
    else UnknownProperty(name);
}
