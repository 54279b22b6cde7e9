// How the executable presents itself: its module name, the description by
// which desktop settings know it for a screen saver, the system version it
// was written for, and its icon.
#pragma once

#include <string_view>

#include "display/Display.h"

namespace identity {

// The module name names the one-copy lock and the windows' class. The
// description ("SCRNSAVE Plenwyre Vorlanta") and the expected system version
// (3.10) are written into the executable's .vorlanta.identity section.
inline constexpr const char* ModuleName = "VORLANTA";

// What the backends and the platform's messages call the program, from a
// module name: "VORLANTA" is "vorlanta", of class "Vorlanta", app id "vorlanta".
display::ProgramIdentity ProgramIdentityOf(std::string_view moduleName);
// This program's.
display::ProgramIdentity Program();

// The icon MAINICON, read from the image built into the executable.
display::Image MainIcon();

}  // namespace identity
