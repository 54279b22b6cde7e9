/*
 * Routes a form's key and mouse messages. IsDialogKey sees each key-down first and may consume
 * Tab, the arrows, Enter and Esc; KeyMessage hands the rest to the focused control. Focus moves
 * only through SetActiveControl, which pairs DoExit with DoEnter, along a tab list rebuilt from
 * the form's controls at every step. A left-button press picks the last-listed visible, enabled
 * control under the pointer, which keeps getting the mouse until the next message that is neither
 * a press nor a move.
 */
#include "forms/FormInput.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "display/Keys.h"
#include "forms/TControl.h"
#include "forms/TForm.h"
#include "winapi/Keyboard.h"
#include "winapi/Messages.h"

// ---- focus and tab order -----------------------------------------------------------

void FormInput::SetActiveControl(TControl* control) {
    // Choosing the focused control again sends neither DoExit nor DoEnter.
    if (control == active_) return;
    if (active_ != nullptr) active_->DoExit();
    active_ = control;
    if (control != nullptr) control->DoEnter();
    // The form is repainted so that the change of focus shows.
    form_.Invalidate();
}

void FormInput::FormActivated() {
    if (active_ != nullptr) active_->DoEnter();
    else SelectNext(true);
}

// Controls without a TabOrder keep their creation order among themselves.
std::vector<TControl*> FormInput::TabList() const {
    const std::vector<TControl*>& controls = form_.Controls();
    std::vector<TControl*> list;
    std::copy_if(controls.begin(), controls.end(), std::back_inserter(list), [](TControl* c) { return c->CanFocus(); });
    std::stable_sort(list.begin(), list.end(), [](TControl* a, TControl* b) { return a->TabOrder < b->TabOrder; });
    return list;
}

bool FormInput::SelectNext(bool forward) {
    const std::vector<TControl*> list = TabList();
    if (list.empty()) return false;
    const auto current = std::find(list.begin(), list.end(), active_);
    // When no control in the list has the focus, forward starts at the first and backward at the
    // last.
    if (current == list.end()) {
        SetActiveControl(forward ? list.front() : list.back());
        return true;
    }
    const std::size_t n = list.size();
    const std::size_t i = static_cast<std::size_t>(current - list.begin());
    // Wraps around: with three controls, backward from index 0 gives (0 + 3 - 1) % 3 = 2, the last
    // one.
    SetActiveControl(list[forward ? (i + 1) % n : (i + n - 1) % n]);
    return true;
}

// ---- keyboard -------------------------------------------------------------------------

bool FormInput::IsDialogKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN) return false;
    const WORD key = msg.wParam;
    // A focused control that wants the key gets it as ordinary input instead.
    if (active_ != nullptr && active_->WantsKey(key)) return false;
    // GetKeyState reports a key that is held down with a negative value.
    const bool shift = GetKeyState(display::vk::Shift) < 0;
    const bool ctrl = GetKeyState(display::vk::Control) < 0;
    switch (key) {
        // Ctrl+Tab is left alone; Shift+Tab goes backwards.
        case display::vk::Tab: return !ctrl && SelectNext(!shift);
        case display::vk::Left:
        // The arrows move the focus only once some control has it.
        case display::vk::Up: return active_ != nullptr && SelectNext(false);
        case display::vk::Right:
        case display::vk::Down: return active_ != nullptr && SelectNext(true);
        case display::vk::Return:
        // Enter and Esc pressed together with Shift or Ctrl are not dialog keys.
        case display::vk::Escape: return !shift && !ctrl && OfferDialogKey(key);
        default: return false;
    }
}

bool FormInput::OfferDialogKey(WORD key) {
    // Controls are asked in list order; the first visible, enabled one that accepts the key ends
    // the search.
    for (TControl* control : form_.Controls())
        if (control->Visible && control->Enabled && control->DialogKey(key)) return true;
    return false;
}

void FormInput::KeyMessage(UINT message, WPARAM wParam) {
    if (active_ == nullptr) return;
    if (message == WM_KEYDOWN) active_->KeyDown(wParam);
    else if (message == WM_KEYUP) active_->KeyUp(wParam);
    else if (message == WM_CHAR) active_->KeyPress(wParam);
}

// ---- mouse ----------------------------------------------------------------------------

TControl* FormInput::ControlAt(display::Point at) const {
    const std::vector<TControl*>& controls = form_.Controls();
    // Searched from the end, so among overlapping controls the last in the list wins.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        if ((*it)->Visible && (*it)->Enabled && (*it)->BoundsRect().contains(at)) return *it;
    return nullptr;
}

// The control that the button went down on gets the moves and the release,
// wherever on the form they happen.
void FormInput::MouseMessage(UINT message, display::Point at) {
    // Converts form coordinates into the control's own by subtracting its Left and Top.
    auto local = [at](TControl* c) { return display::Point{at.x - c->Left, at.y - c->Top}; };
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        mouseControl_ = ControlAt(at);
        if (mouseControl_ != nullptr) mouseControl_->MouseDown(local(mouseControl_));
    } else if (message == WM_MOUSEMOVE) {
        if (mouseControl_ != nullptr) mouseControl_->MouseMove(local(mouseControl_));
    } else if (TControl* control = std::exchange(mouseControl_, nullptr)) {
        control->MouseUp(local(control));
    }
}
