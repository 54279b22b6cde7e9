/*
 * Keeps the display count in one process-wide counter and tells the display to hide or show the
 * cursor only when the count crosses between 0 and -1.
 */
#include "winapi/Cursor.h"

#include "display/Display.h"

namespace {
int& displayCount() {
    static int count = 0;
    return count;
}
}  // namespace

BOOL GetCursorPos(POINT& point) {
    const std::optional<display::Point> p = display::screen().cursorPos();
    if (!p) return FALSE;
    point.x = static_cast<std::int16_t>(p->x);
    point.y = static_cast<std::int16_t>(p->y);
    return TRUE;
}

int ShowCursor(BOOL show) {
    int& count = displayCount();
    const bool wasHidden = count < 0;
    count += show ? 1 : -1;
    const bool hidden = count < 0;
    if (hidden != wasHidden) display::screen().setCursorHidden(hidden);
    return count;
}

// Sets the count back to 0, the shown state, without telling the display.
void ResetCursor() { displayCount() = 0; }
