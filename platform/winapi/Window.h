// The window table: every window of the program, with its procedure, the
// object it belongs to and, for windows on the screen, its display surface.
// Windows without a surface (a timer's, for instance) only receive messages.
#pragma once

#include <vector>

#include "display/Display.h"
#include "winapi/Types.h"

using WNDPROC = LRESULT (*)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Creates a window. With a window description, the window also gets a display surface,
// hidden; the description's owner surface makes the window owned by that surface's window.
HWND CreateWindow(WNDPROC proc, void* data, const display::WindowSpec* spec);
BOOL DestroyWindow(HWND hwnd);
void* GetWindowData(HWND hwnd);
WNDPROC GetWindowProc(HWND hwnd);
// The display surface of a window, 0 for a window that only takes messages.
display::WindowId GetWindowSurface(HWND hwnd);
HWND FindWindowBySurface(display::WindowId surface);
LRESULT CallWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The windows that have a display surface, in creation order.
std::vector<HWND> GetSurfaceWindows();

// A disabled window takes no input from the user: no keys, no pointer, no
// close command and no activation. Windows start enabled.
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
// The window that takes the activation when a disabled window is clicked:
// the last enabled window on the screen that the window owns, directly or
// through other windows it owns (a box shown over it); else the window itself.
HWND GetLastActivePopup(HWND hwnd);

// Activation is sent, never posted: the window losing it gets WM_ACTIVATE
// with WA_INACTIVE, then the window gaining it gets WA_ACTIVE.
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();

// Marks the window for a WM_PAINT once the queue is empty.
void InvalidateWindow(HWND hwnd);
// Takes one window waiting for WM_PAINT, or returns 0.
HWND TakeInvalidWindow();
bool AnyInvalidWindow();

// Forgets every window, without touching the display.
void ResetWindows();
