// Opens the display the choice names and makes it the program's screen.
#pragma once

#include "app/BackendChoice.h"

// A Wayland display that cannot be reached gives way to X11 unless it was
// forced. Throws std::runtime_error when no display can be opened.
void OpenDisplay(const BackendChoice& choice);
