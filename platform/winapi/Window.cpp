/*
 * Keeps every window in one table of records in creation order, searched linearly by handle, plus
 * a single active-window handle. CreateWindow hands out a fresh handle and may make a display
 * surface; later calls route messages through CallWindowProc, flip the enabled and invalid flags
 * in place, or move activation with WM_ACTIVATE sent to both sides. A pointer from find stays
 * valid only until a window is next created, destroyed or reset.
 */
#include "winapi/Window.h"

#include <algorithm>
#include <vector>

#include "winapi/Messages.h"

namespace {

// One window's record: owner is the handle of the window that owns it, 0 when none, and invalid
// means a WM_PAINT is due.
struct WindowRecord {
    HWND hwnd = 0;
    WNDPROC proc = nullptr;
    void* data = nullptr;
    display::WindowId surface = 0;
    HWND owner = 0;
    bool enabled = true;
    bool invalid = false;
};

std::vector<WindowRecord>& windows() {
    static std::vector<WindowRecord> table;
    return table;
}

HWND& activeWindow() {
    static HWND active = 0;
    return active;
}

WindowRecord* find(HWND hwnd) {
    auto& table = windows();
    auto it = std::find_if(table.begin(), table.end(), [hwnd](const WindowRecord& r) { return r.hwnd == hwnd; });
    return it == table.end() ? nullptr : &*it;
}

// The 16-bit counter wraps from 65535 to 0, and 0 is skipped; a handle still held by a live window
// is passed over, so a handle is reused only once its window is gone.
HWND unusedHandle() {
    static HWND next = 0;
    do {
        next = static_cast<HWND>(next + 1);
    } while (next == 0 || find(next) != nullptr);
    return next;
}

}  // namespace

HWND CreateWindow(WNDPROC proc, void* data, const display::WindowSpec* spec) {
    WindowRecord record{unusedHandle(), proc, data};
    if (spec != nullptr) {
        record.surface = display::screen().createWindow(*spec);
        // An owner of surface 0, or a surface that no window holds, leaves owner at 0.
        record.owner = FindWindowBySurface(spec->owner);
    }
    windows().push_back(record);
    return record.hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
    auto& table = windows();
    auto it = std::find_if(table.begin(), table.end(), [hwnd](const WindowRecord& r) { return r.hwnd == hwnd; });
    if (it == table.end()) return FALSE;
    if (it->surface != 0) display::screen().destroyWindow(it->surface);
    table.erase(it);
    // No WM_ACTIVATE goes out here, and no other window takes the activation.
    if (activeWindow() == hwnd) activeWindow() = 0;
    return TRUE;
}

void* GetWindowData(HWND hwnd) {
    WindowRecord* record = find(hwnd);
    return record ? record->data : nullptr;
}

WNDPROC GetWindowProc(HWND hwnd) {
    WindowRecord* record = find(hwnd);
    return record ? record->proc : nullptr;
}

display::WindowId GetWindowSurface(HWND hwnd) {
    WindowRecord* record = find(hwnd);
    return record ? record->surface : 0;
}

HWND FindWindowBySurface(display::WindowId surface) {
    if (surface == 0) return 0;
    for (const WindowRecord& record : windows())
        if (record.surface == surface) return record.hwnd;
    return 0;
}

LRESULT CallWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* record = find(hwnd);
    if (record == nullptr || record->proc == nullptr) return 0;
    return record->proc(hwnd, message, wParam, lParam);
}

std::vector<HWND> GetSurfaceWindows() {
    std::vector<HWND> found;
    for (const WindowRecord& record : windows())
        if (record.surface != 0) found.push_back(record.hwnd);
    return found;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    WindowRecord* record = find(hwnd);
    if (record == nullptr) return FALSE;
    // The result is the old state, not success: TRUE when the window was disabled before the call.
    const bool wasDisabled = !record->enabled;
    record->enabled = enable != FALSE;
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd) {
    WindowRecord* record = find(hwnd);
    return record != nullptr && record->enabled ? TRUE : FALSE;
}

HWND GetLastActivePopup(HWND hwnd) {
    const auto ownedBy = [](HWND window, HWND owner) {
        for (WindowRecord* r = find(window); r != nullptr && r->owner != 0; r = find(r->owner))
            if (r->owner == owner) return true;
        return false;
    };
    const auto& table = windows();
    // Scanned from the newest record back, so the most recently created enabled owned window wins.
    for (auto it = table.rbegin(); it != table.rend(); ++it)
        if (it->enabled && it->surface != 0 && ownedBy(it->hwnd, hwnd)) return it->hwnd;
    return hwnd;
}

HWND SetActiveWindow(HWND hwnd) {
    HWND previous = activeWindow();
    if (previous == hwnd) return previous;
    // Stored before the messages go out, so GetActiveWindow called from either procedure already
    // returns the new window.
    activeWindow() = hwnd;
    if (previous != 0) CallWindowProc(previous, WM_ACTIVATE, WA_INACTIVE, hwnd);
    if (hwnd != 0) {
        display::WindowId surface = GetWindowSurface(hwnd);
        if (surface != 0) display::screen().focusWindow(surface);
        CallWindowProc(hwnd, WM_ACTIVATE, WA_ACTIVE, previous);
    }
    return previous;
}

HWND GetActiveWindow() { return activeWindow(); }

void InvalidateWindow(HWND hwnd) {
    if (WindowRecord* record = find(hwnd)) record->invalid = true;
}

HWND TakeInvalidWindow() {
    for (WindowRecord& record : windows()) {
        if (record.invalid) {
            record.invalid = false;
            return record.hwnd;
        }
    }
    return 0;
}

bool AnyInvalidWindow() {
    return std::any_of(windows().begin(), windows().end(), [](const WindowRecord& r) { return r.invalid; });
}

void ResetWindows() {
    windows().clear();
    activeWindow() = 0;
}
