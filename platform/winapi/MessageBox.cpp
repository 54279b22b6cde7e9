#include "winapi/MessageBox.h"

#include "display/Display.h"

BOOL MessageBeep(UINT) {
    display::screen().beep();
    return TRUE;
}

int MessageBox(HWND, std::string_view text, std::string_view caption, UINT) {
    display::screen().messageBox(caption, text);
    return IDOK;
}
