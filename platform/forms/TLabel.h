// A line of text on a form.
#pragma once

#include <string>

#include "forms/Property.h"
#include "forms/TControl.h"

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);

    std::string Caption;
    TAlignment Alignment = taLeftJustify;
    // Without it the label fills its bounds with the form's colour first.
    bool Transparent = false;

    void Paint(TCanvas& canvas) override;
    void SetProperty(const std::string& name, const LayoutValue& value) override;

private:
    static const Property<TLabel> properties_[];
};
