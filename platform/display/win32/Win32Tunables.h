// Every setting of the Win32 backend that is a choice rather than a fact of
// the system, in one place.
#pragma once

namespace display::win32 {

// The face text is drawn in above 96 dpi, where the layouts' bitmap-era fonts
// would be too coarse: a TrueType face every Windows since XP carries.
inline constexpr wchar_t ScaledFace[] = L"Tahoma";
// How often a window inside a host's window looks at the host, in
// milliseconds: the host lives in another process, which tells us neither of
// its new size nor, always, of its end.
inline constexpr unsigned HostCheckMillis = 250;
// The longest text taken from the clipboard, in UTF-16 units; a longer one is
// refused as the other backends refuse one.
inline constexpr unsigned long long ClipboardLimit = 1u << 20;
// How many times opening the clipboard is tried while another program holds
// it, and how long to wait between tries, in milliseconds.
inline constexpr int ClipboardTries = 5;
inline constexpr unsigned ClipboardRetryMillis = 10;

}  // namespace display::win32
