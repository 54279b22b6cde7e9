// A push button with a glyph bitmap beside its caption.
#pragma once

#include <string>

#include "display/Display.h"
#include "forms/TControl.h"

enum TBitBtnKind { bkCustom, bkOK, bkCancel };

class TBitBtn : public TControl {
public:
    explicit TBitBtn(TComponent* owner);

    std::string Caption;
    TBitBtnKind Kind = bkCustom;
    display::Image Glyph;  // NumGlyphs square images side by side
    int NumGlyphs = 1;
    bool Default = false;
    bool Cancel = false;
    TNotifyEvent OnClick;

    void SetKind(TBitBtnKind kind);
    void Click();

    void SetProperty(const std::string& name, const LayoutValue& value) override;
};
