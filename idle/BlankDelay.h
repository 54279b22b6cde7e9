// How long GNOME lets the session stay idle before it blanks the screen.
#pragma once

#include <chrono>

namespace idle {

// The session's `idle-delay` setting (org.gnome.desktop.session); zero when
// the screen is never blanked or GNOME's settings are not installed.
std::chrono::seconds gnomeBlankDelay();

}  // namespace idle
