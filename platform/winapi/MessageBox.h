// Telling the user: the beep and the modal message box.
#pragma once

#include <string_view>

#include "winapi/Types.h"

enum : UINT { MB_OK = 0x0000, MB_ICONSTOP = 0x0010 };
enum : int { IDOK = 1 };

BOOL MessageBeep(UINT type);
// Shows a modal box with a stop icon and one OK button; the program's windows
// take no input until it is dismissed. Returns IDOK, or 0 when no box could be
// shown (nothing that draws boxes is installed).
int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type);

// What draws the box and runs it: the form library installs its own, so that
// the box is built from the same controls as every other window.
using MessageBoxProc = int (*)(HWND owner, std::string_view text, std::string_view caption, UINT type);
void SetMessageBoxProc(MessageBoxProc proc);
