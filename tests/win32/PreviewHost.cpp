// A window of another program for the screen saver to be given on its
// command line, as Windows' screen saver settings give their preview pane or
// their own window: it prints its handle, then a line for each window that
// appears inside it or owned by it, and ends with 0 when its window is closed.
//
//   window HANDLE
//   child HANDLE class NAME style child|top-level process own|another caption TEXT
//   owned HANDLE class NAME style child|top-level process own|another caption TEXT
//
// A window is reported once it is visible.
//
// The end-to-end tests under Wine read these lines: Wine does not show what a
// process draws into another process's window, so the structure is what can
// be checked.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <set>

namespace {

constexpr UINT_PTR LookTimer = 1;
constexpr UINT LookMillis = 20;

HWND host = nullptr;
std::set<HWND> reported;

void report(const char* relation, HWND window) {
    if (!IsWindowVisible(window) || !reported.insert(window).second) return;
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    char caption[128] = {};
    GetWindowTextA(window, caption, sizeof caption);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    const bool child = (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0;
    std::printf("%s %llu class %s style %s process %s caption %s\n", relation,
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)), className,
                child ? "child" : "top-level", process == GetCurrentProcessId() ? "own" : "another", caption);
    std::fflush(stdout);
}

BOOL CALLBACK reportChild(HWND window, LPARAM) {
    report("child", window);
    return TRUE;
}

BOOL CALLBACK reportOwned(HWND window, LPARAM) {
    if (GetWindow(window, GW_OWNER) == host) report("owned", window);
    return TRUE;
}

// Another process's windows send this one no message when they come: looked
// for every few milliseconds.
LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            EnumChildWindows(window, reportChild, 0);
            EnumWindows(reportOwned, 0);
            return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int main() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = L"PreviewHost";
    RegisterClassW(&windowClass);
    host = CreateWindowExW(0, L"PreviewHost", L"Preview host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 100, 100, 320,
                           240, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!host) return 1;
    ShowWindow(host, SW_SHOWNOACTIVATE);
    SetTimer(host, LookTimer, LookMillis, nullptr);
    std::printf("window %llu\n", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(host)));
    std::fflush(stdout);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
