// Telling the user: the beep and the modal message box.
#pragma once

#include <string_view>

#include "winapi/Types.h"

enum : UINT { MB_OK = 0x0000, MB_ICONSTOP = 0x0010 };
enum : int { IDOK = 1 };

BOOL MessageBeep(UINT type);
// Shows a modal box with a stop icon and one OK button; the program's windows
// take no input until it is dismissed.
int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type);
