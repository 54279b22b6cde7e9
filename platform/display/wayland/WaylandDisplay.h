// Opens the Wayland backend of the display interface. This header is free of
// Wayland headers so that the program's entry routine can include it.
#pragma once

#include <memory>

#include "display/Display.h"

namespace display {

// Connects to $WAYLAND_DISPLAY (or $WAYLAND_SOCKET); the identity gives the
// app id and signs the backend's messages. Throws std::runtime_error when the
// compositor cannot be reached or lacks what the program needs.
std::unique_ptr<Display> openWaylandDisplay(const ProgramIdentity& identity);

}  // namespace display
