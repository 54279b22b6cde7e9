/*
 * MessageBox forwards to the one procedure held in a function-local static. Until
 * SetMessageBoxProc installs one, it shows nothing and returns 0.
 */
#include "winapi/MessageBox.h"

#include "display/Display.h"

namespace {

MessageBoxProc& installed() {
    static MessageBoxProc proc = nullptr;
    return proc;
}

}  // namespace

BOOL MessageBeep(UINT) {
    display::screen().beep();
    return TRUE;
}

int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) {
    const MessageBoxProc proc = installed();
    return proc != nullptr ? proc(owner, text, caption, type) : 0;
}

void SetMessageBoxProc(MessageBoxProc proc) { installed() = proc; }
