// Opens the X11 backend of the display interface. This header is free of X
// headers so that the program's entry routine can include it.
#pragma once

#include <memory>
#include <string>

#include "display/Display.h"

namespace display {

// Connects to $DISPLAY. moduleName (e.g. "VORLANTA") names the windows' class:
// "vorlanta" / "Vorlanta". Throws std::runtime_error when the server cannot be reached.
std::unique_ptr<Display> openX11Display(const std::string& moduleName);

}  // namespace display
