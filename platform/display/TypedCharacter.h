// The character a key types, as the original system's keyboard translation
// gave it, where a desktop's keyboard layout says otherwise. Every backend
// passes what its layout typed through this.
#pragma once

#include "display/Display.h"

namespace display {

// `layoutText` is the character the desktop's layout made of the key, 0 for none.
char32_t typedCharacter(unsigned virtualKey, Modifiers modifiers, char32_t layoutText);

}  // namespace display
