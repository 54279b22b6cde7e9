// The program's windows: one window class, a window procedure that turns
// messages into display events, and what each window needs remembered.
//
// Three kinds of top-level window: a borderless cover (WS_POPUP, topmost
// when asked, stretched over every monitor by maximize), a framed dialog
// with only the commands asked for, and, when a host's window was given, the
// cover as a WS_CHILD inside it that follows its size and ends with it. A
// modal window disables its owner, as a Windows dialog box does, so that the
// owner's clicks bring the box forward instead.
#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>

#include "display/Display.h"
#include "display/win32/Win32EventQueue.h"

namespace display::win32 {

class Win32Windows {
public:
    // className: the window class every window is registered under; host:
    // the window a cover goes inside, or null; owner: the window that owns
    // every window created without an owner of its own, or null.
    Win32Windows(Win32EventQueue& events, std::wstring className, HWND host, HWND owner);
    ~Win32Windows();
    Win32Windows(const Win32Windows&) = delete;
    Win32Windows& operator=(const Win32Windows&) = delete;

    HWND create(const WindowSpec& wanted);
    void destroy(HWND window);
    void show(HWND window);
    void hide(HWND window);
    void move(HWND window, Rect bounds);
    void maximize(HWND window);
    Rect bounds(HWND window);
    void focus(HWND window);
    FrameExtents frameExtents(HWND window);
    void setIcon(const Image& icon);
    void setCursorHidden(bool hidden);
    // Inside a host's window the host keeps the input.
    bool hosted(HWND window) const;

private:
    struct State {
        Color background = 0;
        bool hosted = false;
        // The owner a modal window holds disabled while it is up.
        HWND heldOwner = nullptr;
    };

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool handleOwn(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void watchHost();
    void followHost();
    void fitToHost(HWND window);
    void push(Event::Type type, HWND window);

    Win32EventQueue& events_;
    std::wstring className_;
    HWND host_;
    HWND owner_;
    std::unordered_map<HWND, State> windows_;
    HICON icon_ = nullptr;
    bool cursorHidden_ = false;
    bool hostGone_ = false;
    UINT_PTR hostWatch_ = 0;  // the thread timer that looks at the host's window
};

}  // namespace display::win32
