/*
 * Checks the two keysym functions against tables of cases, one gtest case per row: virtualKeyOf,
 * which names the virtual key of an xkb keysym, and typedCharacter, which decides the character a
 * key types from its keysym, the character the keyboard's lookup gave and the held modifiers. Each
 * table feeds a value-parameterised suite, and a PrintTo beside each case type makes a failing row
 * show its keysym in hex.
 */
#include <gtest/gtest.h>

#include <xkbcommon/xkbcommon-keysyms.h>

#include "display/Keys.h"
#include "display/KeysymMap.h"

namespace vk = display::vk;
using display::Modifiers;
using display::typedCharacter;
using display::virtualKeyOf;

namespace {
// One row: a keysym and the virtual key it must name, where 0 means the keysym names no key at
// all.
struct KeyCase {
    std::uint32_t keysym;
    unsigned key;
};
// gtest finds this PrintTo by argument lookup in the same namespace as KeyCase, so failures print
// the keysym in hex.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << "keysym 0x" << std::hex << c.keysym; }
}  // namespace

class VirtualKeyMapTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKeyMapTest, KeysymNamesItsVirtualKey) {
    // The keysym is streamed as well, since a parameterised test's name carries only the row's
    // index.
    EXPECT_EQ(virtualKeyOf(GetParam().keysym), GetParam().key) << std::hex << GetParam().keysym;
}

// Lower and capital letters give the same code, so a letter key's code does not change with Shift;
// KP_9 is checked as Numpad0 + 9, so keypad digits must have consecutive codes.
INSTANTIATE_TEST_SUITE_P(
    Keys, VirtualKeyMapTest,
    ::testing::Values(
        // Letters are named by their capital whatever the case; digits by themselves.
        KeyCase{XKB_KEY_a, 'A'}, KeyCase{XKB_KEY_z, 'Z'}, KeyCase{XKB_KEY_A, 'A'}, KeyCase{XKB_KEY_Z, 'Z'},
        KeyCase{XKB_KEY_0, '0'}, KeyCase{XKB_KEY_9, '9'}, KeyCase{XKB_KEY_F1, vk::F1}, KeyCase{XKB_KEY_F4, vk::F4},
        KeyCase{XKB_KEY_F10, vk::F10}, KeyCase{XKB_KEY_F12, vk::F12}, KeyCase{XKB_KEY_Left, vk::Left},
        KeyCase{XKB_KEY_Up, vk::Up}, KeyCase{XKB_KEY_Right, vk::Right}, KeyCase{XKB_KEY_Down, vk::Down},
        KeyCase{XKB_KEY_Home, vk::Home}, KeyCase{XKB_KEY_End, vk::End}, KeyCase{XKB_KEY_Prior, vk::Prior},
        KeyCase{XKB_KEY_Next, vk::Next}, KeyCase{XKB_KEY_Insert, vk::Insert}, KeyCase{XKB_KEY_Delete, vk::Delete},
        KeyCase{XKB_KEY_Return, vk::Return}, KeyCase{XKB_KEY_Escape, vk::Escape}, KeyCase{XKB_KEY_Tab, vk::Tab},
        KeyCase{XKB_KEY_ISO_Left_Tab, vk::Tab}, KeyCase{XKB_KEY_BackSpace, vk::Back}, KeyCase{XKB_KEY_space, vk::Space},
        KeyCase{XKB_KEY_Shift_L, vk::Shift}, KeyCase{XKB_KEY_Shift_R, vk::Shift},
        KeyCase{XKB_KEY_Control_L, vk::Control}, KeyCase{XKB_KEY_Control_R, vk::Control},
        KeyCase{XKB_KEY_Alt_L, vk::Menu}, KeyCase{XKB_KEY_Alt_R, vk::Menu}, KeyCase{XKB_KEY_Pause, vk::Pause},
        KeyCase{XKB_KEY_Caps_Lock, vk::Capital},
        // The keypad: Enter is Return; with Num Lock off its digits are the cursor keys.
        KeyCase{XKB_KEY_KP_Enter, vk::Return}, KeyCase{XKB_KEY_KP_0, vk::Numpad0},
        KeyCase{XKB_KEY_KP_9, vk::Numpad0 + 9}, KeyCase{XKB_KEY_KP_Decimal, vk::Decimal},
        KeyCase{XKB_KEY_KP_Add, vk::Add}, KeyCase{XKB_KEY_KP_Subtract, vk::Subtract},
        KeyCase{XKB_KEY_KP_Multiply, vk::Multiply}, KeyCase{XKB_KEY_KP_Divide, vk::Divide},
        KeyCase{XKB_KEY_KP_End, vk::End}, KeyCase{XKB_KEY_KP_Up, vk::Up}, KeyCase{XKB_KEY_KP_Delete, vk::Delete},
        KeyCase{XKB_KEY_KP_Insert, vk::Insert},
        // Punctuation of a US keyboard has the original system's OEM codes.
        KeyCase{XKB_KEY_minus, 0xBD}, KeyCase{XKB_KEY_comma, 0xBC}, KeyCase{XKB_KEY_period, 0xBE},
        // Symbols that only a shifted key types, and unknown keys, have none.
        KeyCase{XKB_KEY_exclam, 0}, KeyCase{XKB_KEY_eacute, 0}, KeyCase{XKB_KEY_NoSymbol, 0}));

namespace {
// One row: looked is what the keyboard's lookup produced for the keysym, 0 when it produced
// nothing; typed is what typedCharacter must return.
struct TypedCase {
    std::uint32_t keysym;
    char32_t looked;
    Modifiers modifiers;
    char32_t typed;
};
void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << "keysym 0x" << std::hex << c.keysym << " modifiers " << static_cast<unsigned>(c.modifiers);
}
}  // namespace

class TypedCharacterTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedCharacterTest, KeyTypesWhatTheProgramExpects) {
    const TypedCase& c = GetParam();
    // Both sides are cast to unsigned so a failure prints numbers rather than raw char32_t values.
    EXPECT_EQ(static_cast<unsigned>(typedCharacter(c.keysym, c.looked, c.modifiers)), static_cast<unsigned>(c.typed));
}

// Ctrl+H keeps the backspace the lookup gave while Ctrl+Backspace becomes 0x7F, so the override
// goes by the keysym, not by the looked character; Shift+Backspace is left alone.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypedCharacterTest,
    ::testing::Values(
        // What the keyboard's lookup typed goes through...
        TypedCase{XKB_KEY_a, U'a', Modifiers{}, U'a'}, TypedCase{XKB_KEY_A, U'A', Modifiers::Shift, U'A'},
        TypedCase{XKB_KEY_eacute, U'\u00e9', Modifiers{}, U'\u00e9'},
        TypedCase{XKB_KEY_BackSpace, U'\b', Modifiers{}, U'\b'},
        TypedCase{XKB_KEY_BackSpace, U'\b', Modifiers::Shift, U'\b'},
        TypedCase{XKB_KEY_Return, U'\r', Modifiers{}, U'\r'}, TypedCase{XKB_KEY_F10, 0, Modifiers{}, 0},
        TypedCase{XKB_KEY_h, U'\b', Modifiers::Control, U'\b'},
        // ...but for Delete, Shift+Tab and Ctrl+Backspace.
        TypedCase{XKB_KEY_Delete, 0x7F, Modifiers{}, 0}, TypedCase{XKB_KEY_KP_Delete, 0x7F, Modifiers{}, 0},
        TypedCase{XKB_KEY_ISO_Left_Tab, 0, Modifiers::Shift, U'\t'},
        TypedCase{XKB_KEY_BackSpace, U'\b', Modifiers::Control, 0x7F},
        TypedCase{XKB_KEY_BackSpace, U'\b', Modifiers::Control | Modifiers::Shift, 0x7F}));
