/*
 * Turns a window message into a display event. Pointer messages are tried first, then key
 * messages, and each event is stamped with its window and the modifiers held when the message was
 * handled. A key-down also removes the WM_CHAR or WM_SYSCHAR that TranslateMessage queued behind
 * it. That way the character arrives with the key instead of as a message of its own.
 */
#include "display/win32/Win32Input.h"

#include <windowsx.h>

namespace display::win32 {

namespace {

Modifiers heldModifiers() {
    Modifiers held{};
    // GetKeyState sets the high bit for a key that is down, which makes the returned SHORT
    // negative.
    if (GetKeyState(VK_SHIFT) < 0) held |= Modifiers::Shift;
    if (GetKeyState(VK_CONTROL) < 0) held |= Modifiers::Control;
    if (GetKeyState(VK_MENU) < 0) held |= Modifiers::Alt;
    return held;
}

std::optional<Event> pointerEvent(UINT message, LPARAM lParam) {
    Event event;
    switch (message) {
        case WM_MOUSEMOVE: event.type = Event::Type::PointerMove; break;
        case WM_LBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_RBUTTONDOWN: event.type = Event::Type::ButtonDown; break;
        case WM_LBUTTONUP:
        case WM_MBUTTONUP:
        case WM_RBUTTONUP: event.type = Event::Type::ButtonUp; break;
        default: return std::nullopt;
    }
    // The left, middle and right buttons are numbered 1, 2 and 3.
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) event.button = 1;
    if (message == WM_MBUTTONDOWN || message == WM_MBUTTONUP) event.button = 2;
    if (message == WM_RBUTTONDOWN || message == WM_RBUTTONUP) event.button = 3;
    // Signed: while the pointer is captured it may be left of or above the window.
    event.position = Point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return event;
}

// The character TranslateMessage posted for the key; a pair of surrogates is one character.
char32_t typedCharacter(HWND window, bool system) {
    const UINT kind = system ? WM_SYSCHAR : WM_CHAR;
    MSG first;
    if (!PeekMessageW(&first, window, kind, kind, PM_REMOVE)) return 0;
    const auto unit = static_cast<char32_t>(first.wParam);
    // Only a high surrogate (D800 to DBFF) needs a second message; any other unit is the whole
    // character.
    if (unit < 0xD800 || unit > 0xDBFF) return unit;
    MSG second;
    if (!PeekMessageW(&second, window, kind, kind, PM_REMOVE)) return 0;
    // For example, D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. If the low half
    // is missing, the key carries no character.
    return 0x10000 + ((unit - 0xD800) << 10) + (static_cast<char32_t>(second.wParam) - 0xDC00);
}

std::optional<Event> keyEvent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    if (!down && message != WM_KEYUP && message != WM_SYSKEYUP) return std::nullopt;
    Event event;
    event.type = down ? Event::Type::KeyDown : Event::Type::KeyUp;
    event.key = static_cast<unsigned>(wParam);
    // Bits 16 to 23 of lParam hold the key's scan code.
    event.scanCode = static_cast<unsigned>((lParam >> 16) & 0xFF);
    // Bit 30: the key was already down, so this is the keyboard's repeat.
    event.repeat = down && (lParam & (1 << 30)) != 0;
    if (down) event.text = typedCharacter(window, message == WM_SYSKEYDOWN);
    return event;
}

}  // namespace

std::optional<Event> inputEvent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    std::optional<Event> event = pointerEvent(message, lParam);
    if (!event) event = keyEvent(window, message, wParam, lParam);
    if (!event) return std::nullopt;
    event->window = static_cast<WindowId>(reinterpret_cast<std::uintptr_t>(window));
    event->modifiers = heldModifiers();
    return event;
}

}  // namespace display::win32
