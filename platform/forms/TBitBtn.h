// A push button with a glyph bitmap beside its caption.
#pragma once

#include <string>

#include "display/Display.h"
#include "forms/Property.h"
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

    void Click();
    // The button that Enter clicks and that wears the default frame: the
    // focused button, or, while no button has the focus, the Default one.
    bool IsActiveDefault() const;
    // Drawn pushed in: held by the mouse under the pointer, or by Space.
    bool Down() const { return (mouseDown_ && mouseOver_) || spaceDown_; }

    void Paint(TCanvas& canvas) override;
    void ChangeScale(TScaleRatio scale) override;
    void DoExit() override;
    void MouseDown(display::Point at) override;
    void MouseMove(display::Point at) override;
    void MouseUp(display::Point at) override;
    void KeyDown(WORD key) override;
    void KeyUp(WORD key) override;
    bool DialogKey(WORD key) override;

    void SetProperty(const std::string& name, const LayoutValue& value) override;

private:
    static const Property<TBitBtn> properties_[];

    void SetKind(TBitBtnKind kind);
    bool Contains(display::Point at) const { return display::Rect{0, 0, Width, Height}.contains(at); }

    bool mouseDown_ = false;
    bool mouseOver_ = false;
    bool spaceDown_ = false;
};
