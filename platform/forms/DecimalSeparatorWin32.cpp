#include <windows.h>

#include "forms/DecimalSeparator.h"
#include "winapi/WideTextWin32.h"

// The user's regional settings, as the control panel sets them.
std::string DecimalSeparator() {
    wchar_t separator[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 1) return ".";
    return Utf8Text(separator);
}
