#include "forms/TSpinEdit.h"

#include "forms/SysUtils.h"

TSpinEdit::TSpinEdit(TComponent* owner) : TControl(owner) { TabStop = true; }

std::int32_t TSpinEdit::Value() const {
    std::int32_t value = MinValue;
    TryStrToInt(Text, value);
    return value;
}

void TSpinEdit::SetValue(std::int32_t value) {
    if (value < MinValue) value = MinValue;
    else if (value > MaxValue) value = MaxValue;
    Text = IntToStr(value);
    Invalidate();
}

void TSpinEdit::SetProperty(const std::string& name, const LayoutValue& value) {
    if (name == "MinValue") MinValue = value.asInteger();
    else if (name == "MaxValue") MaxValue = value.asInteger();
    else if (name == "Increment") Increment = value.asInteger();
    else if (name == "Value") SetValue(value.asInteger());
    else TControl::SetProperty(name, value);
}
