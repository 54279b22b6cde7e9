// Opens the X11 backend of the display interface. This header is free of X
// headers so that the program's entry routine can include it.
#pragma once

#include <memory>
#include <string>

#include "display/Display.h"

namespace display {

// Connects to $DISPLAY. The identity names the windows' class and signs the
// backend's messages. `hostWindow` is a host saver's window, as the host names
// it in $XSCREENSAVER_WINDOW (empty for none): a hosted window is drawn in it.
// Throws std::runtime_error when the server cannot be reached.
std::unique_ptr<Display> openX11Display(const ProgramIdentity& identity, const std::string& hostWindow = "");

}  // namespace display
