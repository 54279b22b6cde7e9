// How the executable presents itself: its module name, the description by
// which desktop settings know it for a screen saver, the system version it
// was written for, and its icon.
#pragma once

#include "display/Display.h"

namespace identity {

inline constexpr const char* ModuleName = "VORLANTA";
inline constexpr const char* ModuleDescription = "SCRNSAVE Plenwyre Vorlanta";
inline constexpr unsigned ExpectedSystemVersion = 0x030A;  // 3.10

// The icon MAINICON, read from the image built into the executable.
display::Image MainIcon();

}  // namespace identity
