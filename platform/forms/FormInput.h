// Hands a form's keyboard and mouse input to its controls: which control has
// the focus, the tab order, the dialog keys (Tab, the arrows between buttons,
// Enter and Esc) and the control that holds the mouse while the left button
// is down. Every form has one, whatever controls it holds: a dialog, the
// saver's window, an error box.
#pragma once

#include <vector>

#include "display/Display.h"
#include "winapi/Types.h"

class TControl;
class TForm;

class FormInput {
public:
    explicit FormInput(TForm& form) : form_(form) {}
    FormInput(const FormInput&) = delete;
    FormInput& operator=(const FormInput&) = delete;

    // The control with the focus. It keeps it while the form is inactive and
    // gets it back when the form becomes active again.
    TControl* ActiveControl() const { return active_; }
    // Moves the focus: the control that had it hears DoExit first, then the new one DoEnter.
    void SetActiveControl(TControl* control);
    // The form became the active window. The first time, the focus goes to the
    // first control in tab order; every later time, back to the one that had it.
    void FormActivated();

    // True when the key is a dialog key that the form acted on, so that it is
    // neither translated nor dispatched.
    bool IsDialogKey(const MSG& msg);
    // WM_KEYDOWN, WM_KEYUP or WM_CHAR for the focused control.
    void KeyMessage(UINT message, WPARAM wParam);
    // WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_MOUSEMOVE or WM_LBUTTONUP at a
    // point of the form's client area.
    void MouseMessage(UINT message, display::Point at);

private:
    // The controls that take the focus, in tab order.
    std::vector<TControl*> TabList() const;
    // Moves the focus one step along the tab order; false when no control takes it.
    bool SelectNext(bool forward);
    bool OfferDialogKey(WORD key);
    TControl* ControlAt(display::Point at) const;

    TForm& form_;
    TControl* active_ = nullptr;
    TControl* mouseControl_ = nullptr;  // the control the left button went down on
};
