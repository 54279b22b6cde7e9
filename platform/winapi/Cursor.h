// The mouse cursor: where it is, and whether it is drawn. The cursor is drawn
// over the program's windows while its display count is 0 or more.
#pragma once

#include "winapi/Types.h"

// FALSE, leaving the point alone, while the display knows no position yet.
BOOL GetCursorPos(POINT& point);
// Raises (TRUE) or lowers (FALSE) the display count and returns the new count.
int ShowCursor(BOOL show);
void ResetCursor();
