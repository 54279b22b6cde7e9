/*
 * Turns display events into window messages posted to the window that owns the event's surface.
 * One process-wide state holds the mouse buttons down for the flags of later messages, the last
 * pointer position in screen coordinates, the character each scan code last typed, and the
 * double-click detector. Presses become single or double click messages through the detector, keys
 * become system or plain key messages, and focus changes activate windows or send focus on to the
 * popup over a disabled one.
 */
#include "winapi/Input.h"

#include <array>

#include "display/Keys.h"
#include "winapi/DoubleClickDetector.h"
#include "winapi/Keyboard.h"
#include "winapi/MessageQueue.h"
#include "winapi/Messages.h"
#include "winapi/Window.h"

namespace {

struct InputState {
    // Indexed by the low byte of the scan code; TypedCharacter reads it back while the key message
    // is handled.
    std::array<char32_t, 256> typed{};
    POINT pointer;
    WPARAM buttons = 0;
    DoubleClickDetector doubleClicks;
};

InputState& state() {
    static InputState s;
    return s;
}

WORD word(int value) { return static_cast<WORD>(value); }

WPARAM keyFlags(display::Modifiers modifiers) {
    // The buttons are those held as of the last button event; Shift and Control come from this
    // event.
    WPARAM flags = state().buttons;
    if (has(modifiers, display::Modifiers::Shift)) flags |= MK_SHIFT;
    if (has(modifiers, display::Modifiers::Control)) flags |= MK_CONTROL;
    return flags;
}

void trackPointer(const display::Event& event) {
    display::Rect bounds = display::screen().windowBounds(event.window);
    // Adds the window's origin to the window-relative position, so a window at (100, 50) and an
    // event at (10, 20) give (110, 70); each is cut to 16 bits.
    state().pointer = POINT{static_cast<std::int16_t>(bounds.x + event.position.x),
                            static_cast<std::int16_t>(bounds.y + event.position.y)};
}

WPARAM buttonBit(int button) {
    switch (button) {
        case 1: return MK_LBUTTON;
        case 2: return MK_MBUTTON;
        case 3: return MK_RBUTTON;
        default: return 0;
    }
}

UINT buttonMessage(const display::Event& event) {
    UINT base = 0;
    switch (event.button) {
        case 1: base = WM_LBUTTONDOWN; break;
        case 2: base = WM_MBUTTONDOWN; break;
        case 3: base = WM_RBUTTONDOWN; break;
        default: return 0;
    }
    // A release is its press message plus one and a double click its press plus two.
    if (event.type == display::Event::Type::ButtonUp) return base + 1;
    // Timed by the display's clock as the loop takes the press, which it does
    // as input comes.
    const auto now = static_cast<unsigned long>(display::screen().monotonicMicros() / 1000);
    // Microseconds divided by 1000 give the millisecond clock the detector compares, which masks
    // its wraparound.
    return state().doubleClicks.press(event.window, event.button, now, event.position) ? base + 2 : base;
}

void postButton(HWND hwnd, const display::Event& event) {
    UINT message = buttonMessage(event);
    if (message == 0) return;
    // The bit changes before keyFlags reads it, so a press's message already shows its own button
    // held and a release's does not.
    if (event.type == display::Event::Type::ButtonDown) state().buttons |= buttonBit(event.button);
    else state().buttons &= static_cast<WPARAM>(~buttonBit(event.button));
    PostMessage(hwnd, message, keyFlags(event.modifiers), MAKELPARAM(word(event.position.x), word(event.position.y)));
}

// Keys pressed with Alt held, and F10, are system keys.
void postKey(HWND hwnd, const display::Event& event) {
    const bool down = event.type == display::Event::Type::KeyDown;
    const bool alt = has(event.modifiers, display::Modifiers::Alt);
    const bool system = alt || event.key == display::vk::F10;
    // Repeat count 1 in the low bits, and the scan code's low byte from bit 16.
    DWORD lParam = 1 | ((event.scanCode & 0xFF) << 16);
    if (alt) lParam |= KF_ALTDOWN;
    if (!down || event.repeat) lParam |= KF_REPEAT;
    if (!down) lParam |= KF_UP;
    // Only presses record text; a release leaves its press's character in place.
    if (down) state().typed[event.scanCode & 0xFF] = event.text;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    PostMessage(hwnd, message, static_cast<WPARAM>(event.key), static_cast<LPARAM>(lParam));
}

// A disabled window takes no focus: it goes to the box that holds the window
// disabled, as clicking a window under a modal box activates the box.
void refuseFocus(HWND hwnd) {
    const HWND popup = GetLastActivePopup(hwnd);
    // A window with no popup above it has nowhere else to send focus.
    if (popup == hwnd) return;
    // When the popup is already active only the display focus is moved back to its surface;
    // otherwise the popup is activated.
    if (GetActiveWindow() == popup) display::screen().focusWindow(GetWindowSurface(popup));
    else SetActiveWindow(popup);
}

// Focus that comes from outside the program may find keys released meanwhile.
void focusChanged(HWND hwnd, bool gained) {
    if (gained && !IsWindowEnabled(hwnd)) {
        refuseFocus(hwnd);
        return;
    }
    if (gained && GetActiveWindow() != hwnd) {
        // Key state is cleared before activation, so keys released while another program had focus
        // do not stay down.
        ResetKeyState();
        SetActiveWindow(hwnd);
    }
    // Clears the active window only if it is this one, so a loss reported after another window was
    // activated leaves that one active.
    if (!gained && GetActiveWindow() == hwnd) SetActiveWindow(0);
}

}  // namespace

void TranslateDisplayEvent(const display::Event& event) {
    using Type = display::Event::Type;
    // The host that ran us decided we are done, as a user's close would.
    if (event.type == Type::HostGone) {
        PostQuitMessage(0);
        return;
    }
    HWND hwnd = FindWindowBySurface(event.window);
    // Events for a surface with no window are dropped.
    if (hwnd == 0) return;
    // A disabled window hears nothing from the user, but still repaints.
    if (!IsWindowEnabled(hwnd) && event.type != Type::Repaint && event.type != Type::FocusGained &&
        event.type != Type::FocusLost)
        return;
    switch (event.type) {
        case Type::PointerMove:
            trackPointer(event);
            PostMessage(hwnd, WM_MOUSEMOVE, keyFlags(event.modifiers),
                        MAKELPARAM(word(event.position.x), word(event.position.y)));
            break;
        case Type::ButtonDown:
        case Type::ButtonUp:
            trackPointer(event);
            postButton(hwnd, event);
            break;
        case Type::KeyDown:
        case Type::KeyUp: postKey(hwnd, event); break;
        case Type::Repaint: InvalidateWindow(hwnd); break;
        case Type::CloseRequest: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
        case Type::FocusGained: focusChanged(hwnd, true); break;
        case Type::FocusLost: focusChanged(hwnd, false); break;
        case Type::HostGone: break;
    }
}

// The mask keeps any scan code within the table's 256 entries.
char32_t TypedCharacter(unsigned scanCode) { return state().typed[scanCode & 0xFF]; }

POINT LastPointerPosition() { return state().pointer; }

// Clears the held buttons, pointer, typed characters and any pending first click.
void ResetInputState() { state() = InputState{}; }
