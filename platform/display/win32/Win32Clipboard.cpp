/*
 * Reads and writes the clipboard's UTF-16 text through a hidden message-only window that owns it.
 * Each access opens the clipboard with retries and closes it before returning.
 */
#include "display/win32/Win32Clipboard.h"

#include <cwchar>

#include "display/win32/Wide.h"
#include "display/win32/Win32Tunables.h"

namespace display::win32 {

Win32Clipboard::Win32Clipboard()
    : owner_(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                             nullptr)) {}

Win32Clipboard::~Win32Clipboard() {
    if (owner_) DestroyWindow(owner_);
}

// Another program may hold the clipboard for a moment while it writes.
bool Win32Clipboard::open() {
    // Tries up to ClipboardTries times, sleeping ClipboardRetryMillis after each refusal, and
    // reports failure only after the last try.
    for (int attempt = 0; attempt < ClipboardTries; ++attempt) {
        if (OpenClipboard(owner_)) return true;
        Sleep(ClipboardRetryMillis);
    }
    return false;
}

std::optional<std::string> Win32Clipboard::text() {
    // No text on the clipboard, or a clipboard that stays held by another program, reads as an
    // empty string rather than as none.
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !open()) return std::string();
    std::optional<std::string> text = std::string();
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The data's own size bounds the search for its end.
            const std::size_t room = GlobalSize(data) / sizeof(wchar_t);
            const std::size_t length = wcsnlen(chars, room);
            // The length is counted in UTF-16 units. Text longer than ClipboardLimit is dropped
            // and reported as none, which the caller treats as a refusal.
            if (length > ClipboardLimit) text.reset();
            else text = narrow(std::wstring_view(chars, length));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void Win32Clipboard::setText(std::string_view utf8) {
    const std::wstring text = widen(utf8);
    // One extra unit holds the terminating null that CF_UNICODETEXT data carries.
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!data) return;
    auto* chars = static_cast<wchar_t*>(GlobalLock(data));
    std::wmemcpy(chars, text.c_str(), text.size() + 1);
    GlobalUnlock(data);
    // The buffer is filled before the clipboard is opened, so the clipboard is held only for the
    // swap. If it cannot be opened, the buffer is still ours and is freed.
    if (!open()) {
        GlobalFree(data);
        return;
    }
    EmptyClipboard();
    // Once set, the data belongs to the system.
    if (!SetClipboardData(CF_UNICODETEXT, data)) GlobalFree(data);
    CloseClipboard();
}

}  // namespace display::win32
