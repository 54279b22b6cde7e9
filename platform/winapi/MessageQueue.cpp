/*
 * Posted messages wait in one deque. PeekMessage first turns pending display events into messages,
 * then falls back to a paint for an invalid window, then to a due timer. WaitMessage flushes
 * drawing and sleeps until input, a timer or the next frame. TranslateMessage puts a typed
 * character at the front of the deque, so it is taken before anything posted earlier.
 */
#include "winapi/MessageQueue.h"

#include <deque>

#include "display/Display.h"
#include "winapi/Cursor.h"
#include "winapi/Input.h"
#include "winapi/Keyboard.h"
#include "winapi/Messages.h"
#include "winapi/Signals.h"
#include "winapi/Timers.h"
#include "winapi/Window.h"

namespace {

std::deque<MSG>& queue() {
    static std::deque<MSG> messages;
    return messages;
}

// The cast to DWORD makes this wrap after 2^32 milliseconds, about 49.7 days.
DWORD nowMillis() { return static_cast<DWORD>(display::screen().monotonicMicros() / 1000); }

MSG makeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = nowMillis();
    msg.pt = LastPointerPosition();
    return msg;
}

void pumpDisplay() {
    display::Event event;
    while (display::screen().pollEvent(event)) TranslateDisplayEvent(event);
}

bool takeQueued(MSG& msg) {
    if (queue().empty()) return false;
    msg = queue().front();
    queue().pop_front();
    return true;
}

bool takePaint(MSG& msg) {
    HWND hwnd = TakeInvalidWindow();
    if (hwnd == 0) return false;
    msg = makeMessage(hwnd, WM_PAINT, 0, 0);
    return true;
}

}  // namespace

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    queue().push_back(makeMessage(hwnd, message, wParam, lParam));
    return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return CallWindowProc(hwnd, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) { PostMessage(0, WM_QUIT, static_cast<WPARAM>(exitCode), 0); }

BOOL PeekMessage(MSG& msg) {
    // A termination request becomes WM_QUIT behind messages already queued but ahead of input
    // pumped in this call.
    if (TakeTerminationRequest()) PostQuitMessage(0);
    pumpDisplay();
    const std::uint64_t now = display::screen().monotonicMicros();
    if (!takeQueued(msg) && !takePaint(msg) && !TakeDueTimer(msg, now)) return FALSE;
    // Timer messages are stamped here with the moment they are taken and the current pointer
    // position.
    if (msg.message == WM_TIMER) {
        msg.time = static_cast<DWORD>(now / 1000);
        msg.pt = LastPointerPosition();
    }
    // Key state changes only as key messages are taken, so GetKeyState reflects a key while its
    // message is handled.
    UpdateKeyState(msg);
    return TRUE;
}

void WaitMessage() {
    display::Display& screen = display::screen();
    // Everything drawn since the last wait goes to the screen in one go.
    screen.flush();
    if (!queue().empty() || AnyInvalidWindow()) return;
    const std::optional<std::uint64_t> due = NextTimerDue();
    // Ticks falling due before the screen can show their drawing sleep with
    // it; the loop then makes them together, and the frame shows the last.
    const std::optional<std::uint64_t> frame = due ? screen.nextFrameMicros() : std::nullopt;
    // Example: a timer due at 10 ms with the next frame at 16 ms sleeps until 16 ms, and the ticks
    // that came due are then owed. With no timer, frame stays empty.
    if (!frame || *frame <= *due) {
        screen.waitForEvent(due);
        return;
    }
    screen.waitForEvent(frame);
    OweTicksUntil(screen.monotonicMicros());
}

BOOL TranslateMessage(const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return FALSE;
    // The scan code sits in bits 16 to 23 of lParam.
    char32_t typed = TypedCharacter(HIWORD(static_cast<DWORD>(msg.lParam)) & 0xFF);
    // Keys that type nothing, and characters above 0xFFFF, give no character message.
    if (typed == 0 || typed > 0xFFFF) return FALSE;
    MSG character = msg;
    character.message = msg.message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    character.wParam = static_cast<WPARAM>(typed);
    queue().push_front(character);
    return TRUE;
}

LRESULT DispatchMessage(const MSG& msg) {
    // Messages posted without a window, such as WM_QUIT, are not dispatched.
    if (msg.hwnd == 0) return 0;
    return CallWindowProc(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

void ResetMessageSystem() {
    queue().clear();
    KillAllTimers();
    ResetInputState();
    ResetKeyState();
    ResetCursor();
    ResetWindows();
}
