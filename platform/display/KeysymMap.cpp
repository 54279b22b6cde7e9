#include "display/KeysymMap.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstdint>
#include <unordered_map>

#include "display/Keys.h"

namespace display {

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

const std::unordered_map<std::uint32_t, unsigned>& namedKeys() {
    static const std::unordered_map<std::uint32_t, unsigned> keys{
        {XKB_KEY_BackSpace, vk::Back},
        {XKB_KEY_Tab, vk::Tab},
        {XKB_KEY_ISO_Left_Tab, vk::Tab},
        {XKB_KEY_Return, vk::Return},
        {XKB_KEY_KP_Enter, vk::Return},
        {XKB_KEY_Escape, vk::Escape},
        {XKB_KEY_space, vk::Space},
        {XKB_KEY_KP_Space, vk::Space},
        {XKB_KEY_Pause, vk::Pause},
        {XKB_KEY_Caps_Lock, vk::Capital},
        {XKB_KEY_Shift_L, vk::Shift},
        {XKB_KEY_Shift_R, vk::Shift},
        {XKB_KEY_Control_L, vk::Control},
        {XKB_KEY_Control_R, vk::Control},
        {XKB_KEY_Alt_L, vk::Menu},
        {XKB_KEY_Alt_R, vk::Menu},
        {XKB_KEY_Meta_L, vk::Menu},
        {XKB_KEY_Meta_R, vk::Menu},
        {XKB_KEY_ISO_Level3_Shift, vk::Menu},
        {XKB_KEY_Prior, vk::Prior},
        {XKB_KEY_KP_Prior, vk::Prior},
        {XKB_KEY_Next, vk::Next},
        {XKB_KEY_KP_Next, vk::Next},
        {XKB_KEY_End, vk::End},
        {XKB_KEY_KP_End, vk::End},
        {XKB_KEY_Home, vk::Home},
        {XKB_KEY_KP_Home, vk::Home},
        {XKB_KEY_Left, vk::Left},
        {XKB_KEY_KP_Left, vk::Left},
        {XKB_KEY_Up, vk::Up},
        {XKB_KEY_KP_Up, vk::Up},
        {XKB_KEY_Right, vk::Right},
        {XKB_KEY_KP_Right, vk::Right},
        {XKB_KEY_Down, vk::Down},
        {XKB_KEY_KP_Down, vk::Down},
        {XKB_KEY_Insert, vk::Insert},
        {XKB_KEY_KP_Insert, vk::Insert},
        {XKB_KEY_Delete, vk::Delete},
        {XKB_KEY_KP_Delete, vk::Delete},
        {XKB_KEY_KP_Begin, Clear},
        {XKB_KEY_Print, Snapshot},
        {XKB_KEY_Super_L, LeftWin},
        {XKB_KEY_Super_R, RightWin},
        {XKB_KEY_Menu, Apps},
        {XKB_KEY_Num_Lock, NumLock},
        {XKB_KEY_Scroll_Lock, ScrollLock},
        {XKB_KEY_KP_Multiply, vk::Multiply},
        {XKB_KEY_KP_Add, vk::Add},
        {XKB_KEY_KP_Separator, Separator},
        {XKB_KEY_KP_Subtract, vk::Subtract},
        {XKB_KEY_KP_Decimal, vk::Decimal},
        {XKB_KEY_KP_Divide, vk::Divide},
        {XKB_KEY_semicolon, OemSemicolon},
        {XKB_KEY_equal, OemPlus},
        {XKB_KEY_comma, OemComma},
        {XKB_KEY_minus, OemMinus},
        {XKB_KEY_period, OemPeriod},
        {XKB_KEY_slash, OemSlash},
        {XKB_KEY_grave, OemBackquote},
        {XKB_KEY_bracketleft, OemOpenBracket},
        {XKB_KEY_backslash, OemBackslash},
        {XKB_KEY_bracketright, OemCloseBracket},
        {XKB_KEY_apostrophe, OemQuote},
    };
    return keys;
}

}  // namespace

unsigned virtualKeyOf(std::uint32_t keysym) {
    if (keysym >= XKB_KEY_a && keysym <= XKB_KEY_z) return 'A' + static_cast<unsigned>(keysym - XKB_KEY_a);
    if (keysym >= XKB_KEY_A && keysym <= XKB_KEY_Z) return 'A' + static_cast<unsigned>(keysym - XKB_KEY_A);
    if (keysym >= XKB_KEY_0 && keysym <= XKB_KEY_9) return '0' + static_cast<unsigned>(keysym - XKB_KEY_0);
    if (keysym >= XKB_KEY_KP_0 && keysym <= XKB_KEY_KP_9)
        return vk::Numpad0 + static_cast<unsigned>(keysym - XKB_KEY_KP_0);
    if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F24) return vk::F1 + static_cast<unsigned>(keysym - XKB_KEY_F1);
    auto found = namedKeys().find(keysym);
    return found == namedKeys().end() ? 0 : found->second;
}

Modifiers modifierOfKey(unsigned key) {
    switch (key) {
        case vk::Shift: return Modifiers::Shift;
        case vk::Control: return Modifiers::Control;
        case vk::Menu: return Modifiers::Alt;
        default: return Modifiers{};
    }
}

// Three keys type otherwise on the original system than in X's and xkbcommon's
// lookups: Delete types nothing, Shift+Tab a tab, Ctrl+Backspace the DEL character.
char32_t typedCharacter(std::uint32_t keysym, char32_t looked, Modifiers modifiers) {
    switch (keysym) {
        case XKB_KEY_Delete:
        case XKB_KEY_KP_Delete: return 0;
        case XKB_KEY_ISO_Left_Tab: return U'\t';
        case XKB_KEY_BackSpace: return has(modifiers, Modifiers::Control) ? U'\x7f' : looked;
        default: return looked;
    }
}

}  // namespace display
