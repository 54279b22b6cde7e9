// gtest comes first: Xlib's macros would rewrite some of its names.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "display/Keys.h"
#include "display/x11/VirtualKeyMap.h"

namespace vk = display::vk;
using display::x11::virtualKeyOf;

namespace {
struct KeyCase {
    KeySym keysym;
    unsigned key;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << (c.keysym ? XKeysymToString(c.keysym) : "NoSymbol"); }
}  // namespace

class VirtualKeyMapTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKeyMapTest, KeysymNamesItsVirtualKey) {
    EXPECT_EQ(virtualKeyOf(GetParam().keysym), GetParam().key) << std::hex << GetParam().keysym;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, VirtualKeyMapTest,
    ::testing::Values(
        // Letters are named by their capital whatever the case; digits by themselves.
        KeyCase{XK_a, 'A'}, KeyCase{XK_z, 'Z'}, KeyCase{XK_A, 'A'}, KeyCase{XK_Z, 'Z'}, KeyCase{XK_0, '0'},
        KeyCase{XK_9, '9'}, KeyCase{XK_F1, vk::F1}, KeyCase{XK_F4, vk::F4}, KeyCase{XK_F10, vk::F10},
        KeyCase{XK_F12, vk::F12}, KeyCase{XK_Left, vk::Left}, KeyCase{XK_Up, vk::Up}, KeyCase{XK_Right, vk::Right},
        KeyCase{XK_Down, vk::Down}, KeyCase{XK_Home, vk::Home}, KeyCase{XK_End, vk::End}, KeyCase{XK_Prior, vk::Prior},
        KeyCase{XK_Next, vk::Next}, KeyCase{XK_Insert, vk::Insert}, KeyCase{XK_Delete, vk::Delete},
        KeyCase{XK_Return, vk::Return}, KeyCase{XK_Escape, vk::Escape}, KeyCase{XK_Tab, vk::Tab},
        KeyCase{XK_ISO_Left_Tab, vk::Tab}, KeyCase{XK_BackSpace, vk::Back}, KeyCase{XK_space, vk::Space},
        KeyCase{XK_Shift_L, vk::Shift}, KeyCase{XK_Shift_R, vk::Shift}, KeyCase{XK_Control_L, vk::Control},
        KeyCase{XK_Control_R, vk::Control}, KeyCase{XK_Alt_L, vk::Menu}, KeyCase{XK_Alt_R, vk::Menu},
        KeyCase{XK_Pause, vk::Pause}, KeyCase{XK_Caps_Lock, vk::Capital},
        // The keypad: Enter is Return; with Num Lock off its digits are the cursor keys.
        KeyCase{XK_KP_Enter, vk::Return}, KeyCase{XK_KP_0, vk::Numpad0}, KeyCase{XK_KP_9, vk::Numpad0 + 9},
        KeyCase{XK_KP_Decimal, vk::Decimal}, KeyCase{XK_KP_Add, vk::Add}, KeyCase{XK_KP_Subtract, vk::Subtract},
        KeyCase{XK_KP_Multiply, vk::Multiply}, KeyCase{XK_KP_Divide, vk::Divide}, KeyCase{XK_KP_End, vk::End},
        KeyCase{XK_KP_Up, vk::Up}, KeyCase{XK_KP_Delete, vk::Delete}, KeyCase{XK_KP_Insert, vk::Insert},
        // Punctuation of a US keyboard has the original system's OEM codes.
        KeyCase{XK_minus, 0xBD}, KeyCase{XK_comma, 0xBC}, KeyCase{XK_period, 0xBE},
        // Symbols that only a shifted key types, and unknown keys, have none.
        KeyCase{XK_exclam, 0}, KeyCase{XK_eacute, 0}, KeyCase{NoSymbol, 0}));
