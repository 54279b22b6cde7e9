// Opens the Win32 backend of the display interface. This header is free of
// <windows.h> so that the program's entry routine can include it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "display/Display.h"

namespace display {

// Windows the program was given by whoever started it, as handles (HWND).
struct Win32Parents {
    // The window the saver draws inside (a preview pane): the cover becomes
    // its child, follows its size, and ends the program when it goes.
    std::uintptr_t host = 0;
    // The window that owns the program's windows that have no owner of their
    // own (the settings dialog opened from another program's window).
    std::uintptr_t owner = 0;
};

// The program's windows share one window class, named by the identity's class.
std::unique_ptr<Display> openWin32Display(const ProgramIdentity& identity, Win32Parents parents = {});

}  // namespace display
