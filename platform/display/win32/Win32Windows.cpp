#include "display/win32/Win32Windows.h"

#include <utility>
#include <vector>

#include "display/win32/Wide.h"
#include "display/win32/Win32Icon.h"
#include "display/win32/Win32Input.h"
#include "display/win32/Win32Painter.h"
#include "display/win32/Win32Tunables.h"

namespace display::win32 {

namespace {

// The instance each thread timer that watches a host's window belongs to.
std::unordered_map<UINT_PTR, Win32Windows*>& hostWatches() {
    static std::unordered_map<UINT_PTR, Win32Windows*> watches;
    return watches;
}

struct Styles {
    DWORD style = 0;
    DWORD extended = 0;
};

Styles dialogStyles(const WindowSpec& wanted) {
    Styles styles{WS_CAPTION | WS_CLIPCHILDREN, WS_EX_DLGMODALFRAME | (wanted.stayOnTop ? DWORD{WS_EX_TOPMOST} : 0)};
    if (wanted.commands.close) styles.style |= WS_SYSMENU;
    return styles;
}

Styles stylesFor(const WindowSpec& wanted, bool hosted) {
    if (hosted) return Styles{WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0};
    if (wanted.frame == Frame::Dialog) return dialogStyles(wanted);
    return Styles{WS_POPUP | WS_CLIPCHILDREN, wanted.stayOnTop ? DWORD{WS_EX_TOPMOST} : 0};
}

// The window rectangle whose client area is `bounds` under the window's styles.
RECT outerRect(Rect bounds, Styles styles) {
    RECT rect{bounds.x, bounds.y, bounds.x + bounds.width, bounds.y + bounds.height};
    AdjustWindowRectEx(&rect, styles.style, FALSE, styles.extended);
    return rect;
}

Styles stylesOf(HWND window) {
    return Styles{static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
                  static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE))};
}

WindowId idOf(HWND window) { return static_cast<WindowId>(reinterpret_cast<std::uintptr_t>(window)); }

// Handles of windows fit in 32 bits on 64-bit Windows too, so that 32- and
// 64-bit programs can share them.
HWND handleOf(WindowId window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }

void registerClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // The whole window is drawn again when its size changes.
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    // A second display in the same process finds the class already there.
    RegisterClassExW(&windowClass);
}

}  // namespace

Win32Windows::Win32Windows(Win32EventQueue& events, std::wstring className, HWND host, HWND owner)
    : events_(events), className_(std::move(className)), host_(host), owner_(owner) {
    registerClass(GetModuleHandleW(nullptr), className_.c_str(), &Win32Windows::procedure);
}

Win32Windows::~Win32Windows() {
    std::vector<HWND> open;
    for (const auto& [window, state] : windows_) open.push_back(window);
    for (HWND window : open) destroy(window);
    if (icon_) DestroyIcon(icon_);
    if (hostWatch_) {
        KillTimer(nullptr, hostWatch_);
        hostWatches().erase(hostWatch_);
    }
}

HWND Win32Windows::create(const WindowSpec& wanted) {
    // Without a host's window a hosted window is a cover, as the contract has it.
    const bool hosted = host_ && wanted.kind == WindowKind::Hosted;
    const Styles styles = stylesFor(wanted, hosted);
    RECT rect{};
    if (hosted) GetClientRect(host_, &rect);
    else rect = outerRect(wanted.bounds, styles);
    HWND parent = hosted ? host_ : wanted.owner != 0 ? handleOf(wanted.owner) : owner_;
    HWND window = CreateWindowExW(styles.extended, className_.c_str(), widen(wanted.caption).c_str(), styles.style,
                                  rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                                  GetModuleHandleW(nullptr), this);
    if (!window) return nullptr;
    HWND heldOwner = wanted.kind == WindowKind::ErrorBox && !hosted && IsWindowEnabled(parent) ? parent : nullptr;
    if (heldOwner) EnableWindow(heldOwner, FALSE);
    windows_[window] = State{wanted.background, hosted, heldOwner};
    if (hosted) watchHost();
    if (icon_ && !hosted) {
        SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
        SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
    }
    return window;
}

// Forgotten first, so that its WM_DESTROY is not taken for the host's doing.
// The owner is enabled again before the box goes, so that the system gives
// it the activation rather than to another program's window.
void Win32Windows::destroy(HWND window) {
    const auto found = windows_.find(window);
    if (found == windows_.end()) return;
    if (found->second.heldOwner) EnableWindow(found->second.heldOwner, TRUE);
    windows_.erase(found);
    DestroyWindow(window);
}

void Win32Windows::show(HWND window) { ShowWindow(window, hosted(window) ? SW_SHOWNA : SW_SHOW); }

void Win32Windows::hide(HWND window) { ShowWindow(window, SW_HIDE); }

// Inside a host the window stays where the host's window puts it.
void Win32Windows::move(HWND window, Rect bounds) {
    if (hosted(window)) return;
    const RECT rect = outerRect(bounds, stylesOf(window));
    SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Windows::maximize(HWND window) {
    if (hosted(window)) return fitToHost(window);
    SetWindowPos(window, nullptr, GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                 GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

Rect Win32Windows::bounds(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return Rect{origin.x, origin.y, client.right, client.bottom};
}

void Win32Windows::focus(HWND window) {
    if (hosted(window)) return;
    SetForegroundWindow(window);
    SetFocus(window);
}

FrameExtents Win32Windows::frameExtents(HWND window) {
    const RECT rect = outerRect(Rect{}, stylesOf(window));
    return FrameExtents{-rect.left, rect.right, -rect.top, rect.bottom};
}

void Win32Windows::setIcon(const Image& icon) {
    HICON made = makeIcon(icon);
    if (!made) return;
    for (const auto& [window, state] : windows_) {
        if (state.hosted) continue;
        SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(made));
        SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(made));
    }
    if (icon_) DestroyIcon(icon_);
    icon_ = made;
}

// The system asks for the cursor with WM_SETCURSOR whenever the pointer
// moves; this sets it now for a pointer that stands still.
void Win32Windows::setCursorHidden(bool hidden) {
    cursorHidden_ = hidden;
    SetCursor(hidden ? nullptr : LoadCursorW(nullptr, IDC_ARROW));
}

bool Win32Windows::hosted(HWND window) const {
    const auto found = windows_.find(window);
    return found != windows_.end() && found->second.hosted;
}

// The host's window lives in another process: its size and its end are
// looked at on a timer of the thread's, not of a window's, since a host whose
// program dies takes the windows inside it along without a word to their own
// program.
void Win32Windows::watchHost() {
    if (hostWatch_) return;
    hostWatch_ = SetTimer(nullptr, 0, HostCheckMillis, [](HWND, UINT, UINT_PTR timer, DWORD) {
        const auto found = hostWatches().find(timer);
        if (found != hostWatches().end()) found->second->followHost();
    });
    if (hostWatch_) hostWatches()[hostWatch_] = this;
}

void Win32Windows::followHost() {
    if (!IsWindow(host_)) {
        if (!hostGone_) push(Event::Type::HostGone, nullptr);
        hostGone_ = true;
        return;
    }
    for (const auto& [window, state] : windows_) {
        if (state.hosted) fitToHost(window);
    }
}

void Win32Windows::fitToHost(HWND window) {
    RECT host{};
    RECT own{};
    GetClientRect(host_, &host);
    GetClientRect(window, &own);
    if (host.right != own.right || host.bottom != own.bottom)
        SetWindowPos(window, nullptr, 0, 0, host.right, host.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Windows::push(Event::Type type, HWND window) {
    Event event;
    event.type = type;
    event.window = idOf(window);
    events_.push(event);
}

LRESULT CALLBACK Win32Windows::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32Windows*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->handle(window, message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32Windows::handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Alt+F4 stays the frame's close command, as a window manager keeps it on X.
    if (message == WM_SYSKEYDOWN && wParam == VK_F4) return DefWindowProcW(window, message, wParam, lParam);
    // Keys are the program's own: none of them, F10 and Alt included, opens the system menu.
    if (std::optional<Event> input = inputEvent(window, message, wParam, lParam)) {
        if (!hosted(window)) events_.push(*input);
        return 0;
    }
    LRESULT result = 0;
    if (handleOwn(window, message, wParam, lParam, result)) return result;
    return DefWindowProcW(window, message, wParam, lParam);
}

bool Win32Windows::handleOwn(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(window, &client);
            const auto found = windows_.find(window);
            fillRect(reinterpret_cast<HDC>(wParam), Rect{0, 0, client.right, client.bottom},
                     found != windows_.end() ? found->second.background : 0);
            result = 1;
            return true;
        }
        case WM_PAINT: {
            PAINTSTRUCT paint;
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            push(Event::Type::Repaint, window);
            return true;
        }
        case WM_CLOSE: push(Event::Type::CloseRequest, window); return true;
        case WM_SETFOCUS: push(Event::Type::FocusGained, window); return true;
        case WM_KILLFOCUS: push(Event::Type::FocusLost, window); return true;
        case WM_SETCURSOR:
            if (!cursorHidden_ || LOWORD(lParam) != HTCLIENT || hosted(window)) return false;
            SetCursor(nullptr);
            result = TRUE;
            return true;
        // A character its key did not take along: swallowed, so that none beeps.
        case WM_CHAR:
        case WM_SYSCHAR: return true;
        case WM_DESTROY:
            // Still known: destroyed by the host's going, not by the program.
            if (hosted(window) && !hostGone_) {
                hostGone_ = true;
                push(Event::Type::HostGone, nullptr);
            }
            windows_.erase(window);
            return true;
        default: return false;
    }
}

}  // namespace display::win32
