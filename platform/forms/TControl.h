// A control drawn on its form: a place, a size, a font, and the input and
// focus notifications the form routes to it.
#pragma once

#include "display/Display.h"
#include "forms/Graphics.h"
#include "forms/TCanvas.h"
#include "forms/TComponent.h"
#include "winapi/Types.h"

class TForm;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);

    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int TabOrder = -1;
    bool TabStop = false;
    bool Visible = true;
    bool Enabled = true;
    bool ParentFont = true;
    TFont Font;

    // The form the control sits on.
    TForm* Parent() const;
    display::Rect BoundsRect() const { return display::Rect{Left, Top, Width, Height}; }
    // The control's own font, or its form's while ParentFont holds.
    const TFont& EffectiveFont() const;
    // Asks the form to draw the control again.
    void Invalidate();

    virtual void Paint(TCanvas& canvas);

    void SetProperty(const std::string& name, const LayoutValue& value) override;
};
