/*
 * Maps an X keysym to a virtual-key code. Letters, digits, keypad digits and function keys are
 * computed from their contiguous keysym ranges. Any other keysym is looked up in a fixed table
 * built on first use, and a keysym in neither gives 0. Several keysyms can share one code: a
 * keypad navigation key gives the same code as its main-block twin, and left and right Shift,
 * Control and Alt collapse to one code each. Only the Super keys keep two codes.
 */
#include "display/x11/VirtualKeyMap.h"

#include <X11/keysym.h>

#include <unordered_map>

#include "display/Keys.h"

namespace display::x11 {

namespace {

// Virtual keys that the program's own list leaves out because no unit names them.
enum : unsigned {
    Clear = 0x0C,
    Snapshot = 0x2C,
    LeftWin = 0x5B,
    RightWin = 0x5C,
    Apps = 0x5D,
    Separator = 0x6C,
    NumLock = 0x90,
    ScrollLock = 0x91,
    // Punctuation is reached only through each key's unshifted keysym: XK_equal gives OemPlus, but
    // shifted forms such as XK_plus or XK_colon are not in the table and give 0.
    OemSemicolon = 0xBA,
    OemPlus = 0xBB,
    OemComma = 0xBC,
    OemMinus = 0xBD,
    OemPeriod = 0xBE,
    OemSlash = 0xBF,
    OemBackquote = 0xC0,
    OemOpenBracket = 0xDB,
    OemBackslash = 0xDC,
    OemCloseBracket = 0xDD,
    OemQuote = 0xDE,
};

// A function-local static, so the table is built once, on the first call, and every later call
// shares it.
const std::unordered_map<KeySym, unsigned>& namedKeys() {
    static const std::unordered_map<KeySym, unsigned> keys{
        {XK_BackSpace, vk::Back},
        {XK_Tab, vk::Tab},
        {XK_ISO_Left_Tab, vk::Tab},
        {XK_Return, vk::Return},
        {XK_KP_Enter, vk::Return},
        {XK_Escape, vk::Escape},
        {XK_space, vk::Space},
        {XK_KP_Space, vk::Space},
        {XK_Pause, vk::Pause},
        {XK_Caps_Lock, vk::Capital},
        {XK_Shift_L, vk::Shift},
        {XK_Shift_R, vk::Shift},
        {XK_Control_L, vk::Control},
        {XK_Control_R, vk::Control},
        {XK_Alt_L, vk::Menu},
        {XK_Alt_R, vk::Menu},
        {XK_Meta_L, vk::Menu},
        {XK_Meta_R, vk::Menu},
        {XK_ISO_Level3_Shift, vk::Menu},
        {XK_Prior, vk::Prior},
        {XK_KP_Prior, vk::Prior},
        {XK_Next, vk::Next},
        {XK_KP_Next, vk::Next},
        {XK_End, vk::End},
        {XK_KP_End, vk::End},
        {XK_Home, vk::Home},
        {XK_KP_Home, vk::Home},
        {XK_Left, vk::Left},
        {XK_KP_Left, vk::Left},
        {XK_Up, vk::Up},
        {XK_KP_Up, vk::Up},
        {XK_Right, vk::Right},
        {XK_KP_Right, vk::Right},
        {XK_Down, vk::Down},
        {XK_KP_Down, vk::Down},
        {XK_Insert, vk::Insert},
        {XK_KP_Insert, vk::Insert},
        {XK_Delete, vk::Delete},
        {XK_KP_Delete, vk::Delete},
        {XK_KP_Begin, Clear},
        {XK_Print, Snapshot},
        {XK_Super_L, LeftWin},
        {XK_Super_R, RightWin},
        {XK_Menu, Apps},
        {XK_Num_Lock, NumLock},
        {XK_Scroll_Lock, ScrollLock},
        {XK_KP_Multiply, vk::Multiply},
        {XK_KP_Add, vk::Add},
        {XK_KP_Separator, Separator},
        {XK_KP_Subtract, vk::Subtract},
        {XK_KP_Decimal, vk::Decimal},
        {XK_KP_Divide, vk::Divide},
        {XK_semicolon, OemSemicolon},
        {XK_equal, OemPlus},
        {XK_comma, OemComma},
        {XK_minus, OemMinus},
        {XK_period, OemPeriod},
        {XK_slash, OemSlash},
        {XK_grave, OemBackquote},
        {XK_bracketleft, OemOpenBracket},
        {XK_backslash, OemBackslash},
        {XK_bracketright, OemCloseBracket},
        {XK_apostrophe, OemQuote},
    };
    return keys;
}

}  // namespace

unsigned virtualKeyOf(KeySym keysym) {
    // Both cases of a letter give the upper-case ASCII code: XK_q and XK_Q both give 'Q'.
    if (keysym >= XK_a && keysym <= XK_z) return 'A' + static_cast<unsigned>(keysym - XK_a);
    if (keysym >= XK_A && keysym <= XK_Z) return 'A' + static_cast<unsigned>(keysym - XK_A);
    // Digits give their ASCII code: XK_5 gives '5'.
    if (keysym >= XK_0 && keysym <= XK_9) return '0' + static_cast<unsigned>(keysym - XK_0);
    // XK_KP_7 gives vk::Numpad0 + 7.
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return vk::Numpad0 + static_cast<unsigned>(keysym - XK_KP_0);
    // XK_F3 gives vk::F1 + 2. Function keys past F24 are not in the table either, so they give 0.
    if (keysym >= XK_F1 && keysym <= XK_F24) return vk::F1 + static_cast<unsigned>(keysym - XK_F1);
    // Reached only by keysyms outside every range above, so the table never needs letters, digits
    // or function keys.
    auto found = namedKeys().find(keysym);
    return found == namedKeys().end() ? 0 : found->second;
}

}  // namespace display::x11
