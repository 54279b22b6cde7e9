#include "forms/TForm.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "display/Keys.h"
#include "forms/ComponentClasses.h"
#include "forms/Exception.h"
#include "forms/TApplication.h"
#include "forms/TControl.h"
#include "winapi/Keyboard.h"
#include "winapi/Messages.h"
#include "winapi/Window.h"

namespace {

template <typename E>
E enumValue(const LayoutValue& value, std::initializer_list<std::pair<const char*, E>> names) {
    for (const auto& [name, e] : names)
        if (value.asIdentifier() == name) return e;
    throw Exception("Invalid property value: " + value.text);
}

unsigned borderIcons(const LayoutValue& value) {
    unsigned icons = 0;
    for (const std::string& item : value.asSet()) {
        if (item == "biSystemMenu") icons |= biSystemMenu;
        else if (item == "biMinimize") icons |= biMinimize;
        else if (item == "biMaximize") icons |= biMaximize;
        else if (item == "biHelp") icons |= biHelp;
        else throw Exception("Invalid property value: " + item);
    }
    return icons;
}

}  // namespace

TForm::TForm(TComponent* owner) : TComponent(owner) {}

TForm::~TForm() {
    // Controls and timers belong to the form; they go before its window.
    while (!Components().empty()) delete Components().back();
    if (handle_ != 0) DestroyWindow(handle_);
}

// ---- building from the layout ---------------------------------------------------

void TForm::LoadLayout(std::string_view layout) {
    ReadObject(ParseLayout(layout));
    CallEventHandler(OnCreate, this);
}

void TForm::ReadObject(const LayoutObject& object) {
    Name = object.name;
    for (const LayoutProperty& property : object.properties) SetProperty(property.name, property.value);
    for (const LayoutObject& child : object.children) ReadComponent(child);
}

void TForm::ReadComponent(const LayoutObject& object) {
    TComponent* component = CreateComponent(object.className, this);
    component->Name = object.name;
    auto field = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return f.name == object.name; });
    if (field != fields_.end() && !field->assign(component))
        throw Exception("Error reading " + Name + ": " + object.name + " is not a " + object.className);
    if (auto* control = dynamic_cast<TControl*>(component)) InsertControl(control);
    for (const LayoutProperty& property : object.properties) component->SetProperty(property.name, property.value);
    if (!object.children.empty()) throw Exception("Error reading " + object.name + ": it cannot hold other components");
}

TNotifyEvent TForm::FindMethod(const std::string& name) {
    for (const Published& p : methods_)
        if (p.name == name) return p.method;
    throw Exception("Error reading " + Name + ": method " + name + " not found");
}

void TForm::SetProperty(const std::string& name, const LayoutValue& value) {
    if (name.starts_with("Font.") && Font.SetProperty(name.substr(5), value)) return;
    if (name == "Caption") Caption = value.asString();
    else if (name == "Left") Left = value.asInteger();
    else if (name == "Top") Top = value.asInteger();
    else if (name == "ClientWidth") clientWidth_ = value.asInteger();
    else if (name == "ClientHeight") clientHeight_ = value.asInteger();
    else if (name == "Color") Color = LayoutColor(value);
    else if (name == "PixelsPerInch") PixelsPerInch = value.asInteger();
    else if (name == "TextHeight") TextHeight = value.asInteger();
    else if (name == "BorderIcons") BorderIcons = borderIcons(value);
    else if (name == "BorderStyle")
        BorderStyle = enumValue<TBorderStyle>(value, {{"bsNone", bsNone},
                                                      {"bsSingle", bsSingle},
                                                      {"bsSizeable", bsSizeable},
                                                      {"bsDialog", bsDialog},
                                                      {"bsToolWindow", bsToolWindow},
                                                      {"bsSizeToolWin", bsSizeToolWin}});
    else if (name == "FormStyle")
        FormStyle = enumValue<TFormStyle>(value, {{"fsNormal", fsNormal}, {"fsStayOnTop", fsStayOnTop}});
    else if (name == "Position")
        Position = enumValue<TPosition>(value, {{"poDesigned", poDesigned},
                                                {"poDefault", poDefault},
                                                {"poDefaultPosOnly", poDefaultPosOnly},
                                                {"poDefaultSizeOnly", poDefaultSizeOnly},
                                                {"poScreenCenter", poScreenCenter}});
    else if (name == "Visible") {
        if (value.asBoolean()) throw Exception("Error reading " + Name + ": a form is created hidden");
    } else if (name == "OnCreate") OnCreate = EventHandler(value);
    else if (name == "OnShow") OnShow = EventHandler(value);
    else if (name == "OnHide") OnHide = EventHandler(value);
    else if (name == "OnActivate") OnActivate = EventHandler(value);
    else UnknownProperty(name);
}

// ---- the window -------------------------------------------------------------------

HWND TForm::Handle() {
    if (handle_ == 0) CreateHandle();
    return handle_;
}

void TForm::CreateHandle() {
    display::WindowSpec spec;
    spec.bounds = display::Rect{Left, Top, clientWidth_, clientHeight_};
    spec.frame = BorderStyle == bsNone ? display::Frame::Borderless : display::Frame::Dialog;
    spec.stayOnTop = FormStyle == fsStayOnTop;
    spec.caption = Caption;
    spec.background = ColorToRGB(Color);
    spec.commands = FrameCommands();
    handle_ = CreateWindow(&TForm::FormWndProc, this, &spec);
}

// As in the original library: the minimise and maximise boxes come only with
// the system menu, never on a dialog or tool window frame, and only the
// sizeable styles can be resized.
display::FrameCommands TForm::FrameCommands() const {
    const bool boxes =
        HasSystemMenu() && BorderStyle != bsDialog && BorderStyle != bsToolWindow && BorderStyle != bsSizeToolWin;
    return display::FrameCommands{.close = HasSystemMenu(),
                                  .minimize = boxes && (BorderIcons & biMinimize) != 0,
                                  .maximize = boxes && (BorderIcons & biMaximize) != 0,
                                  .resize = BorderStyle == bsSizeable || BorderStyle == bsSizeToolWin};
}

int TForm::ClientWidth() { return display::screen().windowBounds(GetWindowSurface(Handle())).width; }

int TForm::ClientHeight() { return display::screen().windowBounds(GetWindowSurface(Handle())).height; }

void TForm::SetWindowState(TWindowState state) {
    if (state == windowState_) return;
    windowState_ = state;
    if (visible_ && state == wsMaximized) display::screen().maximizeWindow(GetWindowSurface(handle_));
}

// A centred form goes to the middle of the primary monitor the first time it
// is shown. What is centred is the window as the user sees it, frame included:
// Left and Top are the frame's corner, as in the original library.
void TForm::PlaceOnScreen() {
    if (placed_ || Position != poScreenCenter) return;
    placed_ = true;
    display::Display& screen = display::screen();
    const display::WindowId surface = GetWindowSurface(handle_);
    const display::Rect client = screen.windowBounds(surface);
    const display::FrameExtents frame = screen.frameExtents(surface);
    const display::Rect monitor = screen.primaryMonitor();
    const int width = client.width + frame.left + frame.right;
    const int height = client.height + frame.top + frame.bottom;
    Left = monitor.x + std::max(0, (monitor.width - width) / 2);
    Top = monitor.y + std::max(0, (monitor.height - height) / 2);
    screen.moveWindow(surface, display::Rect{Left + frame.left, Top + frame.top, client.width, client.height});
}

// ---- show, hide, close ----------------------------------------------------------

void TForm::Show() {
    if (visible_) {
        SetActiveWindow(Handle());
        return;
    }
    Handle();
    CallEventHandler(OnShow, this);
    PlaceOnScreen();
    display::Display& screen = display::screen();
    const display::WindowId surface = GetWindowSurface(handle_);
    screen.showWindow(surface);
    visible_ = true;
    if (windowState_ == wsMaximized) screen.maximizeWindow(surface);
    // A borderless form that stays on top covers the screen: every key and
    // pointer movement, wherever it happens, belongs to it.
    if (BorderStyle == bsNone && FormStyle == fsStayOnTop) {
        screen.grabInput(surface);
        grabbing_ = true;
    }
    SetActiveWindow(handle_);
}

void TForm::Hide() {
    if (!visible_) return;
    CallEventHandler(OnHide, this);
    display::Display& screen = display::screen();
    if (grabbing_) {
        screen.releaseInput();
        grabbing_ = false;
    }
    screen.hideWindow(GetWindowSurface(handle_));
    visible_ = false;
    if (GetActiveWindow() == handle_) ActivateAnotherForm();
}

void TForm::ActivateAnotherForm() {
    std::vector<TForm*> visible = Application->VisibleForms();
    SetActiveWindow(visible.empty() ? 0 : visible.back()->Handle());
}

void TForm::Close() {
    if (Application->MainForm() == this) Application->Terminate();
    else Hide();
}

void TForm::BeforeDestruction() { Hide(); }

// ---- controls and focus ---------------------------------------------------------

void TForm::InsertControl(TControl* control) { controls_.push_back(control); }

void TForm::Invalidate() {
    if (handle_ != 0 && visible_) InvalidateWindow(handle_);
}

bool TForm::Active() const { return handle_ != 0 && GetActiveWindow() == handle_; }

void TForm::SetActiveControl(TControl* control) {
    if (control == activeControl_) return;
    if (activeControl_ != nullptr) activeControl_->DoExit();
    activeControl_ = control;
    if (control != nullptr) control->DoEnter();
    Invalidate();
}

// Controls without a TabOrder keep their creation order among themselves.
std::vector<TControl*> TForm::TabList() const {
    std::vector<TControl*> list;
    std::copy_if(controls_.begin(), controls_.end(), std::back_inserter(list),
                 [](TControl* c) { return c->CanFocus(); });
    std::stable_sort(list.begin(), list.end(), [](TControl* a, TControl* b) { return a->TabOrder < b->TabOrder; });
    return list;
}

bool TForm::SelectNext(bool forward) {
    const std::vector<TControl*> list = TabList();
    if (list.empty()) return false;
    const auto current = std::find(list.begin(), list.end(), activeControl_);
    if (current == list.end()) {
        SetActiveControl(forward ? list.front() : list.back());
        return true;
    }
    const std::size_t n = list.size();
    const std::size_t i = static_cast<std::size_t>(current - list.begin());
    SetActiveControl(list[forward ? (i + 1) % n : (i + n - 1) % n]);
    return true;
}

// The first activation focuses the first control in tab order; every later
// one gives the focus back to the control that had it.
void TForm::Activated() {
    if (activeControl_ != nullptr) activeControl_->DoEnter();
    else SelectNext(true);
    Invalidate();
    CallEventHandler(OnActivate, this);
}

// ---- keyboard -----------------------------------------------------------------------

bool TForm::IsDialogKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN) return false;
    const WORD key = msg.wParam;
    if (activeControl_ != nullptr && activeControl_->WantsKey(key)) return false;
    const bool shift = GetKeyState(display::vk::Shift) < 0;
    const bool ctrl = GetKeyState(display::vk::Control) < 0;
    switch (key) {
        case display::vk::Tab: return !ctrl && SelectNext(!shift);
        case display::vk::Left:
        case display::vk::Up: return activeControl_ != nullptr && SelectNext(false);
        case display::vk::Right:
        case display::vk::Down: return activeControl_ != nullptr && SelectNext(true);
        case display::vk::Return:
        case display::vk::Escape: return !shift && !ctrl && OfferDialogKey(key);
        default: return false;
    }
}

bool TForm::OfferDialogKey(WORD key) {
    for (TControl* control : controls_)
        if (control->Visible && control->Enabled && control->DialogKey(key)) return true;
    return false;
}

bool TForm::HasSystemMenu() const { return BorderStyle != bsNone && (BorderIcons & biSystemMenu) != 0; }

void TForm::KeyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Alt+F4 is the system menu's Close.
    if (message == WM_SYSKEYDOWN && wParam == display::vk::F4 && (static_cast<DWORD>(lParam) & KF_ALTDOWN) != 0 &&
        HasSystemMenu()) {
        Close();
        return;
    }
    if (activeControl_ == nullptr) return;
    if (message == WM_KEYDOWN) activeControl_->KeyDown(wParam);
    else if (message == WM_KEYUP) activeControl_->KeyUp(wParam);
    else if (message == WM_CHAR) activeControl_->KeyPress(wParam);
}

// ---- mouse --------------------------------------------------------------------------

TControl* TForm::ControlAt(display::Point at) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        if ((*it)->Visible && (*it)->Enabled && (*it)->BoundsRect().contains(at)) return *it;
    return nullptr;
}

void TForm::MouseMessage(UINT message, LPARAM lParam) {
    // Client coordinates are signed: the pointer may be left of or above the window.
    const display::Point at{static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                            static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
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

// ---- messages -----------------------------------------------------------------------

void TForm::Paint() {
    for (TControl* control : controls_)
        if (control->Visible) control->Paint(canvas_);
}

LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE: Close(); break;
        case WM_ACTIVATE:
            if (wParam != WA_INACTIVE) Activated();
            else Invalidate();  // the caret and the focus rectangle go
            break;
        case WM_PAINT: Paint(); break;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP: KeyMessage(message, wParam, lParam); break;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP: MouseMessage(message, lParam); break;
        default: break;
    }
    return 0;
}

LRESULT TForm::FormWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* form = static_cast<TForm*>(GetWindowData(hwnd));
    try {
        return form->WndProc(message, wParam, lParam);
    } catch (const std::exception& error) {
        Application->HandleException(error);
        return 0;
    }
}
