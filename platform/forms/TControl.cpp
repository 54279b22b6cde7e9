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

void TControl::Paint(TCanvas&) {}

void TControl::SetProperty(const std::string& name, const LayoutValue& value) {
    if (name.starts_with("Font.")) {
        if (!Font.SetProperty(name.substr(5), value)) UnknownProperty(name);
        ParentFont = false;
    }
    else if (name == "Left") Left = value.asInteger();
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
