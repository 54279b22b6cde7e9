/*
 * Keeps one process-wide set of held modifier flags. Key messages update it, readers query it, and
 * a reset clears it.
 */
#include "forms/ShiftState.h"

#include "display/Keys.h"
#include "winapi/Messages.h"

namespace {

TShiftState& held() {
    static TShiftState state = 0;
    return state;
}

TShiftState flagOf(WPARAM key) {
    switch (key) {
        case display::vk::Shift: return ssShift;
        case display::vk::Control: return ssCtrl;
        default: return 0;
    }
}

}  // namespace

void TrackShiftState(UINT message, WPARAM key) {
    const TShiftState flag = flagOf(key);
    // Keys other than Shift and Ctrl give flag 0, which leaves the set unchanged on both down and
    // up.
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) held() |= flag;
    else if (message == WM_KEYUP || message == WM_SYSKEYUP) held() &= ~flag;
}

TShiftState CurrentShiftState() { return held(); }

void ResetShiftState() { held() = 0; }
