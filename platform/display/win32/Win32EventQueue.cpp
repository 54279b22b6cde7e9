#include "display/win32/Win32EventQueue.h"

#include <windows.h>

#include "display/Wakeup.h"
#include "display/win32/Win32Clock.h"

namespace display::win32 {

namespace {

// Rounded up: a deadline between two milliseconds is waited past, not spun on.
DWORD timeoutFor(std::optional<std::uint64_t> deadlineMicros) {
    if (!deadlineMicros) return INFINITE;
    const std::uint64_t now = monotonicMicros();
    if (*deadlineMicros <= now) return 0;
    const std::uint64_t millis = (*deadlineMicros - now + 999) / 1000;
    return millis >= INFINITE ? INFINITE - 1 : static_cast<DWORD>(millis);
}

}  // namespace

void Win32EventQueue::dispatchWaiting() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // Posts the character a key types, which the key's own message then takes along.
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool Win32EventQueue::next(Event& event) {
    if (events_.empty()) dispatchWaiting();
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

// Messages that make no event (a timer of the system's, a sent message) are
// dispatched and the wait goes on.
void Win32EventQueue::wait(std::optional<std::uint64_t> deadlineMicros) {
    HANDLE wakeup = static_cast<HANDLE>(wakeupEvent());
    for (;;) {
        if (events_.empty()) dispatchWaiting();
        if (!events_.empty()) return;
        // MWMO_INPUTAVAILABLE: messages already seen but not taken also end the wait.
        const DWORD woken = MsgWaitForMultipleObjectsEx(wakeup ? 1 : 0, wakeup ? &wakeup : nullptr,
                                                        timeoutFor(deadlineMicros), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woken == WAIT_TIMEOUT || woken == WAIT_FAILED || (wakeup && woken == WAIT_OBJECT_0)) return;
    }
}

}  // namespace display::win32
