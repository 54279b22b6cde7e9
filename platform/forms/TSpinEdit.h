// A one-line text box with up and down arrow buttons that holds a whole number.
// Its state is the text alone; Value is read from the text each time.
#pragma once

#include <cstdint>
#include <string>

#include "forms/TControl.h"

class TSpinEdit : public TControl {
public:
    explicit TSpinEdit(TComponent* owner);

    std::int32_t MinValue = 0;
    std::int32_t MaxValue = 0;
    std::int32_t Increment = 1;
    std::string Text;

    // The text as a whole number, or MinValue when it is none. Never clamps.
    std::int32_t Value() const;
    // Shows the value clamped into MinValue ... MaxValue.
    void SetValue(std::int32_t value);

    void SetProperty(const std::string& name, const LayoutValue& value) override;
};
