#include <windows.h>

#include <atomic>

#include "display/Wakeup.h"
#include "winapi/Signals.h"

// Windows has no termination signals; what ends a program from outside is a
// console's Ctrl+C, Ctrl+Break or close, and the end of the session. Each is
// told on a thread of its own and the process is ended when that thread
// returns, so the thread asks the loop to end and waits for the program to
// finish its orderly end.
namespace {

// What a console program that Ctrl+C ended exits with.
constexpr UINT endedFromOutside = 0xC000013A;
// Enough for the orderly end, as on the other systems.
constexpr DWORD endLimitMillis = 750;

std::atomic<bool> requested = false;
std::atomic<bool> received = false;
std::atomic<bool> limitEnd = false;

void Request() {
    received = true;
    requested = true;
    display::wakeWaits();
    // The main thread ends the process; should it hang after a limit was set,
    // it ends without finishing.
    Sleep(limitEnd ? endLimitMillis : INFINITE);
    TerminateProcess(GetCurrentProcess(), endedFromOutside);
}

BOOL WINAPI OnConsoleEvent(DWORD) {
    Request();
    return TRUE;
}

// A window of its own, never shown, hears that the session ends: only top-level
// windows are told, and the display's windows may not exist yet.
LRESULT CALLBACK SessionWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_QUERYENDSESSION) return TRUE;
    if (message == WM_ENDSESSION && wParam) Request();
    return DefWindowProcW(window, message, wParam, lParam);
}

DWORD WINAPI WatchSession(void*) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = SessionWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"SessionEndWatch";
    RegisterClassW(&windowClass);
    if (!CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                         windowClass.hInstance, nullptr)) {
        return 1;
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}

}  // namespace

void WatchTerminationSignals() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    display::prepareWakeups();
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
    if (HANDLE thread = CreateThread(nullptr, 0, WatchSession, nullptr, 0, nullptr)) CloseHandle(thread);
}

void LimitTheEndAfterASignal() { limitEnd = true; }

bool TakeTerminationRequest() {
    if (!requested.exchange(false)) return false;
    display::clearWakeups();
    return true;
}

void EndByTerminationSignal() {
    if (received) ExitProcess(endedFromOutside);
}

bool TerminationSignalPending() { return requested; }
