#include "forms/TForm.h"

#include <algorithm>

#include "display/Keys.h"
#include "forms/Exception.h"
#include "forms/TApplication.h"
#include "forms/TControl.h"
#include "winapi/MessageQueue.h"
#include "winapi/Messages.h"
#include "winapi/Window.h"

namespace {

constexpr LayoutName<TBorderStyle> borderStyles[] = {
    {"bsNone", bsNone},     {"bsSingle", bsSingle},         {"bsSizeable", bsSizeable},
    {"bsDialog", bsDialog}, {"bsToolWindow", bsToolWindow}, {"bsSizeToolWin", bsSizeToolWin},
};
constexpr LayoutName<TBorderIcon> borderIcons[] = {
    {"biSystemMenu", biSystemMenu},
    {"biMinimize", biMinimize},
    {"biMaximize", biMaximize},
    {"biHelp", biHelp},
};
constexpr LayoutName<TFormStyle> formStyles[] = {{"fsNormal", fsNormal}, {"fsStayOnTop", fsStayOnTop}};
constexpr LayoutName<TPosition> positions[] = {
    {"poDesigned", poDesigned},
    {"poDefault", poDefault},
    {"poDefaultPosOnly", poDefaultPosOnly},
    {"poDefaultSizeOnly", poDefaultSizeOnly},
    {"poScreenCenter", poScreenCenter},
};

// Client coordinates are signed: the pointer may be left of or above the window.
display::Point ClientPoint(LPARAM lParam) {
    return display::Point{static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                          static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
}

}  // namespace

const Property<TForm> TForm::properties_[] = {
    {"Caption", [](TForm& f, const LayoutValue& v) { f.Caption = v.asString(); }},
    {"Left", [](TForm& f, const LayoutValue& v) { f.Left = v.asInteger(); }},
    {"Top", [](TForm& f, const LayoutValue& v) { f.Top = v.asInteger(); }},
    {"ClientWidth", [](TForm& f, const LayoutValue& v) { f.clientWidth_ = v.asInteger(); }},
    {"ClientHeight", [](TForm& f, const LayoutValue& v) { f.clientHeight_ = v.asInteger(); }},
    {"Color", [](TForm& f, const LayoutValue& v) { f.Color = LayoutColor(v); }},
    {"PixelsPerInch", [](TForm& f, const LayoutValue& v) { f.PixelsPerInch = v.asInteger(); }},
    {"TextHeight", [](TForm& f, const LayoutValue& v) { f.TextHeight = v.asInteger(); }},
    {"BorderIcons", [](TForm& f, const LayoutValue& v) { f.BorderIcons = v.asFlags(borderIcons); }},
    {"BorderStyle", [](TForm& f, const LayoutValue& v) { f.BorderStyle = v.asEnum(borderStyles); }},
    {"FormStyle", [](TForm& f, const LayoutValue& v) { f.FormStyle = v.asEnum(formStyles); }},
    {"Position", [](TForm& f, const LayoutValue& v) { f.Position = v.asEnum(positions); }},
    {"Visible",
     [](TForm& f, const LayoutValue& v) {
         if (v.asBoolean()) throw Exception("Error reading " + f.Name + ": a form is created hidden");
     }},
    {"OnCreate", [](TForm& f, const LayoutValue& v) { f.OnCreate = f.EventHandler(v); }},
    {"OnShow", [](TForm& f, const LayoutValue& v) { f.OnShow = f.EventHandler(v); }},
    {"OnHide", [](TForm& f, const LayoutValue& v) { f.OnHide = f.EventHandler(v); }},
    {"OnActivate", [](TForm& f, const LayoutValue& v) { f.OnActivate = f.EventHandler(v); }},
};

TForm::TForm(TComponent* owner) : TComponent(owner) {}

TForm::~TForm() {
    // Controls and timers belong to the form; they go before its window.
    while (!Components().empty()) delete Components().back();
    if (handle_ != 0) DestroyWindow(handle_);
}

// ---- building from the layout ---------------------------------------------------

// The layout is designed for 96 pixels per inch; the form is scaled to the
// screen before OnCreate sees it.
void TForm::LoadLayout(std::string_view layout) {
    reader_.Read(layout);
    if (const TScaleRatio scale = ScreenScale(); scale != TScaleRatio{}) ScaleBy(scale);
    CallEventHandler(OnCreate, this);
}

void TForm::ScaleBy(TScaleRatio scale) {
    clientWidth_ = scale(clientWidth_);
    clientHeight_ = scale(clientHeight_);
    Font.Height = scale(Font.Height);
    for (TControl* control : controls_) control->ChangeScale(scale);
}

void TForm::SetProperty(const std::string& name, const LayoutValue& value) {
    if (name.starts_with("Font.") && Font.SetProperty(name.substr(5), value)) return;
    if (!ReadProperty(properties_, *this, name, value)) UnknownProperty(name);
}

// ---- the window -------------------------------------------------------------------

HWND TForm::Handle() {
    if (handle_ == 0) CreateHandle();
    return handle_;
}

TForm* TForm::FromHandle(HWND hwnd) {
    return GetWindowProc(hwnd) == &TForm::FormWndProc ? static_cast<TForm*>(GetWindowData(hwnd)) : nullptr;
}

void TForm::CreateHandle() {
    display::WindowSpec spec;
    spec.bounds = display::Rect{Left, Top, clientWidth_, clientHeight_};
    spec.frame = BorderStyle == bsNone ? display::Frame::Borderless : display::Frame::Dialog;
    spec.stayOnTop = FormStyle == fsStayOnTop;
    spec.caption = Caption;
    spec.background = ColorToRGB(Color);
    spec.commands = display::FrameCommands{.close = HasSystemMenu()};
    spec.owner = GetWindowSurface(popupOwner_);
    kind_ = Kind();
    spec.kind = kind_;
    handle_ = CreateWindow(&TForm::FormWndProc, this, &spec);
}

// The one place where a form's properties say what its window is for: a
// borderless form that stays on top is the saver's cover (drawn in the host's
// window when a host runs the program), a form shown modally the error box.
display::WindowKind TForm::Kind() const {
    if (modal_) return display::WindowKind::ErrorBox;
    if (BorderStyle != bsNone || FormStyle != fsStayOnTop) return display::WindowKind::Dialog;
    return Application->InsideHost ? display::WindowKind::Hosted : display::WindowKind::Cover;
}

int TForm::ClientWidth() { return display::screen().windowBounds(GetWindowSurface(Handle())).width; }

int TForm::ClientHeight() { return display::screen().windowBounds(GetWindowSurface(Handle())).height; }

void TForm::SetClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
    if (handle_ == 0) return;
    display::Display& screen = display::screen();
    const display::WindowId surface = GetWindowSurface(handle_);
    const display::Rect bounds = screen.windowBounds(surface);
    screen.moveWindow(surface, display::Rect{bounds.x, bounds.y, width, height});
}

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
    // Every key and pointer movement, wherever it happens, belongs to the
    // cover; a host keeps its window's input, but a backend that found no
    // host shows a hosted window as a cover.
    if (kind_ == display::WindowKind::Cover || kind_ == display::WindowKind::Hosted) {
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
    if (modal_) ModalResult = mrCancel;
    else if (Application->MainForm() == this) Application->Terminate();
    else Hide();
}

void TForm::BeforeDestruction() { Hide(); }

// ---- modal --------------------------------------------------------------------------

// The original system disabled every other window of the program while a
// modal form was up; a form that held all input hands it to the modal one,
// which could not be used otherwise, and takes it back afterwards.
TModalResult TForm::ShowModal() {
    if (visible_ || modal_) throw Exception("Cannot make a visible window modal");
    modal_ = true;
    popupOwner_ = ModalOwner();
    Handle();
    std::vector<HWND> disabled;
    for (HWND window : GetSurfaceWindows())
        if (window != handle_ && IsWindowEnabled(window)) disabled.push_back(window);
    for (HWND window : disabled) EnableWindow(window, FALSE);
    std::vector<TForm*> visible = Application->VisibleForms();
    auto grabber = std::find_if(visible.begin(), visible.end(), [](TForm* f) { return f->HoldsInput(); });
    TForm* inputHolder = grabber == visible.end() ? nullptr : *grabber;

    ModalResult = mrNone;
    Show();
    display::Display& screen = display::screen();
    if (inputHolder != nullptr) screen.grabInput(GetWindowSurface(handle_));
    RunModalLoop();

    for (HWND window : disabled) EnableWindow(window, TRUE);
    if (inputHolder != nullptr && inputHolder->HoldsInput()) screen.grabInput(GetWindowSurface(inputHolder->handle_));
    if (Active() && IsWindowEnabled(popupOwner_)) SetActiveWindow(popupOwner_);
    Hide();
    modal_ = false;
    return ModalResult;
}

// The active window; else, when another program has the focus, the form
// shown last.
HWND TForm::ModalOwner() const {
    if (HWND active = GetActiveWindow(); active != 0 && GetWindowSurface(active) != 0) return active;
    std::vector<TForm*> visible = Application->VisibleForms();
    return visible.empty() ? 0 : visible.back()->Handle();
}

// A loop of the form's own, as the original system's modal boxes had: every
// window's messages are dispatched, but the application's message hook does
// not see them. The quit message ends the loop and is posted again, so that
// the application's loop ends too.
void TForm::RunModalLoop() {
    MSG msg;
    while (ModalResult == mrNone) {
        if (!PeekMessage(msg)) {
            WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            ModalResult = mrCancel;
            break;
        }
        if (TakesDialogKey(msg)) continue;
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
}

// ---- controls, focus and input -----------------------------------------------------

bool TForm::TakesDialogKey(const MSG& msg) {
    if (msg.message < WM_KEYDOWN || msg.message > WM_SYSCHAR) return false;
    TForm* form = FromHandle(msg.hwnd);
    return form != nullptr && form->IsDialogKey(msg);
}

void TForm::InsertControl(TControl* control) { controls_.push_back(control); }

void TForm::Invalidate() {
    if (handle_ != 0 && visible_) InvalidateWindow(handle_);
}

bool TForm::Active() const { return handle_ != 0 && GetActiveWindow() == handle_; }

void TForm::Activated() {
    input_.FormActivated();
    Invalidate();
    CallEventHandler(OnActivate, this);
}

bool TForm::HasSystemMenu() const { return BorderStyle != bsNone && (BorderIcons & biSystemMenu) != 0; }

void TForm::KeyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Alt+F4 is the system menu's Close.
    if (message == WM_SYSKEYDOWN && wParam == display::vk::F4 && (static_cast<DWORD>(lParam) & KF_ALTDOWN) != 0 &&
        HasSystemMenu()) {
        Close();
        return;
    }
    input_.KeyMessage(message, wParam);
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
        case WM_LBUTTONUP: input_.MouseMessage(message, ClientPoint(lParam)); break;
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
