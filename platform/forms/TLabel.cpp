#include "forms/TLabel.h"

#include "forms/Exception.h"

TLabel::TLabel(TComponent* owner) : TControl(owner) {}

void TLabel::SetProperty(const std::string& name, const LayoutValue& value) {
    if (name == "Caption") {
        Caption = value.asString();
    } else if (name == "Alignment") {
        const std::string& a = value.asIdentifier();
        if (a == "taLeftJustify") Alignment = taLeftJustify;
        else if (a == "taRightJustify") Alignment = taRightJustify;
        else if (a == "taCenter") Alignment = taCenter;
        else throw Exception("Invalid property value: " + a);
    } else {
        TControl::SetProperty(name, value);
    }
}
