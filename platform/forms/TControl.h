// A control drawn on its form: a place, a size, a font, and the input and
// focus notifications the form routes to it. Controls are no windows of their
// own: the form draws them and hands them its mouse and keyboard messages.
#pragma once

#include "display/Display.h"
#include "forms/Graphics.h"
#include "forms/Property.h"
#include "forms/Scaling.h"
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

    // Whether Tab and the mouse may give the control the focus.
    bool CanFocus() const { return TabStop && Visible && Enabled; }
    // True while the control has the focus and its form is the active window.
    bool Focused() const;
    void SetFocus();

    virtual void Paint(TCanvas& canvas);
    // Resizes the control's designed place, size and own font by the ratio.
    virtual void ChangeScale(TScaleRatio scale);

    // The focus arrived: moved here from another control, or given back when
    // the form became active again.
    virtual void DoEnter();
    // The focus moved from here to another control of the form.
    virtual void DoExit();

    // The left mouse button, at a point of the control's own coordinates. The
    // control that the button went down on gets the moves and the release,
    // wherever on the form they happen.
    virtual void MouseDown(display::Point at);
    virtual void MouseMove(display::Point at);
    virtual void MouseUp(display::Point at);

    // Keys that the form did not take as dialog keys, for the focused control.
    virtual void KeyDown(WORD key);
    virtual void KeyUp(WORD key);
    virtual void KeyPress(char32_t character);
    // Keys that the control handles itself while it has the focus, so that
    // the form does not take them for navigation, default or cancel.
    virtual bool WantsKey(WORD key) const;
    // Enter or Esc, offered to every control when the focused one does not
    // want it; true when the control acted on it.
    virtual bool DialogKey(WORD key);

    void SetProperty(const std::string& name, const LayoutValue& value) override;

private:
    static const Property<TControl> properties_[];
};
