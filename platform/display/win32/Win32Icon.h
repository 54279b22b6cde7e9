// A picture as a Windows icon, opaque as the program's icon pictures are.
#pragma once

#include <windows.h>

#include "display/Display.h"

namespace display::win32 {

// Null when the picture is empty or the system refuses; the caller destroys it.
HICON makeIcon(const Image& picture);

}  // namespace display::win32
