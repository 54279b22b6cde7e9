// A top-level window of the form library: its window with the show, hide and
// close operations, its properties, and the controls drawn on it. A reader
// builds it from its layout; its input goes to its controls through the
// focus and dialog keys that it keeps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "forms/FormInput.h"
#include "forms/FormReader.h"
#include "forms/Graphics.h"
#include "forms/Property.h"
#include "forms/Scaling.h"
#include "forms/TCanvas.h"
#include "forms/TComponent.h"
#include "winapi/Types.h"

class TControl;

enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
enum TFormStyle { fsNormal, fsStayOnTop };
enum TWindowState { wsNormal, wsMaximized };
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };
using TModalResult = int;
enum : TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

class TForm : public TComponent {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    std::string Caption;
    TBorderStyle BorderStyle = bsSizeable;
    unsigned BorderIcons = biSystemMenu | biMinimize | biMaximize;
    TFormStyle FormStyle = fsNormal;
    TColor Color = clBtnFace;
    int Left = 0;
    int Top = 0;
    TPosition Position = poDesigned;
    TFont Font;
    int PixelsPerInch = 96;
    int TextHeight = 16;
    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    // Set while the form is shown modally, and the modal loop ends.
    TModalResult ModalResult = mrNone;

    // The client size; reading it creates the window if it does not exist yet.
    int ClientWidth();
    int ClientHeight();
    // Sets the client size; a window that exists already takes it at once.
    void SetClientSize(int width, int height);
    // Resizes the designed client area, font and controls by the ratio.
    void ScaleBy(TScaleRatio scale);
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState state);
    bool Visible() const { return visible_; }

    // Makes the form visible and active; returns at once.
    void Show();
    void Hide();
    // On a modal form, ends the modal loop with mrCancel; on the main form,
    // ends the application; on any other, hides it.
    void Close();
    // Shows the form above the active window and returns only when
    // ModalResult is set (or the application is ending: mrCancel). Meanwhile
    // every other window keeps its timers and repaints but takes no input.
    TModalResult ShowModal();
    // Whether the form holds all input of the screen: a cover while shown.
    bool HoldsInput() const { return grabbing_; }

    HWND Handle();
    // The form whose window this is, or null for any other window.
    static TForm* FromHandle(HWND hwnd);
    bool HandleAllocated() const { return handle_ != 0; }
    // Whether the form is the active window.
    bool Active() const;
    TCanvas* Canvas() { return &canvas_; }

    // Hides a visible form before it is destroyed, so that OnHide runs.
    void BeforeDestruction();

    // The controls on the form, in creation order.
    const std::vector<TControl*>& Controls() const { return controls_; }
    void InsertControl(TControl* control);
    void Invalidate();

    // The control with the focus; see FormInput.
    TControl* ActiveControl() const { return input_.ActiveControl(); }
    void SetActiveControl(TControl* control) { input_.SetActiveControl(control); }
    // The message loop's keyboard handling: true when the form took the key
    // itself (dialog navigation), so that it is neither translated nor dispatched.
    virtual bool IsDialogKey(const MSG& msg) { return input_.IsDialogKey(msg); }
    // Whether `msg` is a key that the form of its window took as a dialog
    // key: every message loop asks this before it translates and dispatches.
    static bool TakesDialogKey(const MSG& msg);

    void SetProperty(const std::string& name, const LayoutValue& value) override;
    TNotifyEvent FindMethod(const std::string& name) override { return reader_.FindMethod(name); }

protected:
    // Builds the form from its layout text, then runs OnCreate.
    void LoadLayout(std::string_view layout);
    template <auto member, typename T>
    void PublishMethod(const char* name, T* self) {
        reader_.PublishMethod(name, TNotifyEvent::bind<member>(self));
    }
    template <typename T>
    void PublishField(const char* name, T*& field) {
        reader_.PublishField(name, field);
    }

    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static const Property<TForm> properties_[];

    static LRESULT FormWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void CreateHandle();
    void PlaceOnScreen();
    void ActivateAnotherForm();
    HWND ModalOwner() const;
    void RunModalLoop();
    bool HasSystemMenu() const;
    display::WindowKind Kind() const;
    void Activated();
    void Paint();
    void KeyMessage(UINT message, WPARAM wParam, LPARAM lParam);

    FormReader reader_{*this};
    FormInput input_{*this};
    std::vector<TControl*> controls_;
    HWND handle_ = 0;
    display::WindowKind kind_ = display::WindowKind::Dialog;
    TCanvas canvas_{handle_};
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    TWindowState windowState_ = wsNormal;
    bool visible_ = false;
    bool placed_ = false;
    bool grabbing_ = false;
    bool modal_ = false;
    HWND popupOwner_ = 0;  // the window a modal form stays above
};
