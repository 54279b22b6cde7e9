#include "display/TypedCharacter.h"

#include "display/Keys.h"

namespace display {

namespace {
constexpr char32_t Tab = 9;
constexpr char32_t Delete = 127;
}  // namespace

// Delete types nothing there, Tab types a tab also with Shift, and
// Ctrl+Backspace types character 127 instead of a backspace.
char32_t typedCharacter(unsigned virtualKey, Modifiers modifiers, char32_t layoutText) {
    switch (virtualKey) {
        case vk::Delete: return 0;
        case vk::Tab: return Tab;
        case vk::Back: return has(modifiers, Modifiers::Control) ? Delete : layoutText;
        default: return layoutText;
    }
}

}  // namespace display
