// A top-level window built from its layout: properties, events, the controls
// on it, and the show, hide and close operations of the form library. The form
// keeps the focus among its controls, routes its input to them and takes the
// dialog keys: Tab, the arrows between buttons, Enter and Esc.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/Graphics.h"
#include "forms/TCanvas.h"
#include "forms/TComponent.h"
#include "winapi/Types.h"

class TControl;

enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };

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

    // The client size; reading it creates the window if it does not exist yet.
    int ClientWidth();
    int ClientHeight();
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState state);
    bool Visible() const { return visible_; }

    // Makes the form visible and active; returns at once.
    void Show();
    void Hide();
    // On the main form, ends the application; on any other, hides it.
    void Close();

    HWND Handle();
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

    // The control with the focus. The form keeps it while it is inactive and
    // gives the focus back to it when it becomes active again.
    TControl* ActiveControl() const { return activeControl_; }
    // Moves the focus: the control that had it hears DoExit first, then the new one DoEnter.
    void SetActiveControl(TControl* control);

    // The message loop's keyboard handling: true when the form took the key
    // itself (dialog navigation), so that it is neither translated nor dispatched.
    virtual bool IsDialogKey(const MSG& msg);

    void SetProperty(const std::string& name, const LayoutValue& value) override;
    TNotifyEvent FindMethod(const std::string& name) override;

protected:
    // Builds the form from its layout text, then runs OnCreate.
    void LoadLayout(std::string_view layout);

    template <auto member, typename T>
    void PublishMethod(const char* name, T* self) {
        methods_.push_back(Published{name, TNotifyEvent::bind<member>(self)});
    }
    template <typename T>
    void PublishField(const char* name, T*& field) {
        fields_.push_back(Field{name, [&field](TComponent* c) {
                                    field = dynamic_cast<T*>(c);
                                    return field != nullptr;
                                }});
    }

    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void Paint();
    virtual void Activated();

private:
    struct Published {
        std::string name;
        TNotifyEvent method;
    };
    struct Field {
        std::string name;
        std::function<bool(TComponent*)> assign;
    };

    static LRESULT FormWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void ReadObject(const LayoutObject& object);
    void ReadComponent(const LayoutObject& object);
    void CreateHandle();
    void PlaceOnScreen();
    void ActivateAnotherForm();
    bool HasSystemMenu() const;
    display::FrameCommands FrameCommands() const;
    // The controls that take the focus, in tab order.
    std::vector<TControl*> TabList() const;
    // Moves the focus one step along the tab order; false when no control takes it.
    bool SelectNext(bool forward);
    bool OfferDialogKey(WORD key);
    TControl* ControlAt(display::Point at) const;
    void KeyMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void MouseMessage(UINT message, LPARAM lParam);

    std::vector<Published> methods_;
    std::vector<Field> fields_;
    std::vector<TControl*> controls_;
    TControl* activeControl_ = nullptr;
    TControl* mouseControl_ = nullptr;  // the control the left button went down on
    HWND handle_ = 0;
    TCanvas canvas_{handle_};
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    TWindowState windowState_ = wsNormal;
    bool visible_ = false;
    bool placed_ = false;
    bool grabbing_ = false;
};
