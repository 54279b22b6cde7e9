// A line of text on a form.
#pragma once

#include <string>

#include "forms/TControl.h"

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);

    std::string Caption;
    TAlignment Alignment = taLeftJustify;

    void SetProperty(const std::string& name, const LayoutValue& value) override;
};
