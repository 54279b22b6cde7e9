// Which of Shift and Ctrl are held down. Key messages carry only the Alt
// state, so the forms follow the two keys' own key messages; Shift+Tab, Enter
// without modifiers and the edit box's clipboard keys depend on it.
#pragma once

#include "winapi/Types.h"

enum TShiftStateFlag : unsigned { ssShift = 1, ssCtrl = 4 };
using TShiftState = unsigned;

// Notes a key message that a form received.
void TrackShiftState(UINT message, WPARAM key);
TShiftState CurrentShiftState();
// Forgets held keys: their release may have gone to another program's window.
void ResetShiftState();
