// Opens the display the choice names and makes it the program's screen.
#pragma once

#include <string>

#include "app/BackendChoice.h"

// A Wayland display that cannot be reached gives way to X11 unless it was
// forced. `hostWindow`: a host saver's window for X11 (see openX11Display).
// Throws std::runtime_error when no display can be opened.
void OpenDisplay(const BackendChoice& choice, const std::string& hostWindow);

// The display's identity for the one-copy lock: the compositor's socket for
// Wayland, the token the X server keeps for the program for X11. A Wayland choice that falls
// back to X11 keeps the compositor's, which every copy on that desktop shares.
std::string DisplayIdentity(const BackendChoice& choice);
