// Keysyms, the keyboard's symbols as X and xkbcommon number them alike, in the
// program's terms: the virtual key a key names and the character it types.
#pragma once

#include <cstdint>

#include "display/Display.h"

namespace display {

// 0 for a keysym that has no virtual key.
unsigned virtualKeyOf(std::uint32_t keysym);

// The modifier that a virtual key is itself, none for other keys: the original
// system reported Alt's own press and release with Alt held.
Modifiers modifierOfKey(unsigned key);

// The character a key with this keysym types, given what the keyboard's own
// lookup typed (`looked`, 0 for nothing) and the modifiers held.
char32_t typedCharacter(std::uint32_t keysym, char32_t looked, Modifiers modifiers);

}  // namespace display
