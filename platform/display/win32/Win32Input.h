// The pointer and keyboard messages of a window as display events: Windows'
// virtual-key codes are the interface's own, so keys pass unchanged.
#pragma once

#include <windows.h>

#include <optional>

#include "display/Display.h"

namespace display::win32 {

// The event a pointer or key message means; none for any other message. A
// key takes along the character that TranslateMessage posted after it.
std::optional<Event> inputEvent(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace display::win32
