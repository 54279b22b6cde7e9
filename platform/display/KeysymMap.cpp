/*
 * Translates keysyms into virtual keys, modifiers and typed characters. Contiguous keysym runs
 * (letters, digits, keypad digits, function keys) are computed by offset, and every other keysym
 * is looked up in a fixed table. The backends call virtualKeyOf for a key's code, modifierOfKey to
 * count the key itself as held, and typedCharacter to correct what their own lookup typed.
 */
#include "display/KeysymMap.h"

#include <cstdint>
#include <unordered_map>

#include "display/Keys.h"
#include "display/Keysyms.h"

namespace display {

namespace {

// Virtual keys that the program's own list leaves out because no unit names them.
enum : unsigned {
    // Given for KP_Begin, the keypad's middle key with NumLock off.
    Clear = 0x0C,
    Snapshot = 0x2C,
    LeftWin = 0x5B,
    RightWin = 0x5C,
    Apps = 0x5D,
    Separator = 0x6C,
    NumLock = 0x90,
    ScrollLock = 0x91,
    // These punctuation keys are named after a symbol the key types: the equal keysym, for
    // instance, maps to OemPlus.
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

// Built once, on the first call, in a function-local static. Several keysyms share one virtual
// key: the left and right modifiers, Meta and AltGr with Alt, and each keypad navigation key with
// its main-block twin. The side or block of the key is lost.
const std::unordered_map<std::uint32_t, unsigned>& namedKeys() {
    static const std::unordered_map<std::uint32_t, unsigned> keys{
        {keysyms::BackSpace, vk::Back},
        {keysyms::Tab, vk::Tab},
        {keysyms::ISO_Left_Tab, vk::Tab},
        {keysyms::Return, vk::Return},
        {keysyms::KP_Enter, vk::Return},
        {keysyms::Escape, vk::Escape},
        {keysyms::space, vk::Space},
        {keysyms::KP_Space, vk::Space},
        {keysyms::Pause, vk::Pause},
        {keysyms::Caps_Lock, vk::Capital},
        {keysyms::Shift_L, vk::Shift},
        {keysyms::Shift_R, vk::Shift},
        {keysyms::Control_L, vk::Control},
        {keysyms::Control_R, vk::Control},
        {keysyms::Alt_L, vk::Menu},
        {keysyms::Alt_R, vk::Menu},
        {keysyms::Meta_L, vk::Menu},
        {keysyms::Meta_R, vk::Menu},
        {keysyms::ISO_Level3_Shift, vk::Menu},
        {keysyms::Prior, vk::Prior},
        {keysyms::KP_Prior, vk::Prior},
        {keysyms::Next, vk::Next},
        {keysyms::KP_Next, vk::Next},
        {keysyms::End, vk::End},
        {keysyms::KP_End, vk::End},
        {keysyms::Home, vk::Home},
        {keysyms::KP_Home, vk::Home},
        {keysyms::Left, vk::Left},
        {keysyms::KP_Left, vk::Left},
        {keysyms::Up, vk::Up},
        {keysyms::KP_Up, vk::Up},
        {keysyms::Right, vk::Right},
        {keysyms::KP_Right, vk::Right},
        {keysyms::Down, vk::Down},
        {keysyms::KP_Down, vk::Down},
        {keysyms::Insert, vk::Insert},
        {keysyms::KP_Insert, vk::Insert},
        {keysyms::Delete, vk::Delete},
        {keysyms::KP_Delete, vk::Delete},
        {keysyms::KP_Begin, Clear},
        {keysyms::Print, Snapshot},
        {keysyms::Super_L, LeftWin},
        {keysyms::Super_R, RightWin},
        {keysyms::Menu, Apps},
        {keysyms::Num_Lock, NumLock},
        {keysyms::Scroll_Lock, ScrollLock},
        {keysyms::KP_Multiply, vk::Multiply},
        {keysyms::KP_Add, vk::Add},
        {keysyms::KP_Separator, Separator},
        {keysyms::KP_Subtract, vk::Subtract},
        {keysyms::KP_Decimal, vk::Decimal},
        {keysyms::KP_Divide, vk::Divide},
        {keysyms::semicolon, OemSemicolon},
        {keysyms::equal, OemPlus},
        {keysyms::comma, OemComma},
        {keysyms::minus, OemMinus},
        {keysyms::period, OemPeriod},
        {keysyms::slash, OemSlash},
        {keysyms::grave, OemBackquote},
        {keysyms::bracketleft, OemOpenBracket},
        {keysyms::backslash, OemBackslash},
        {keysyms::bracketright, OemCloseBracket},
        {keysyms::apostrophe, OemQuote},
    };
    return keys;
}

}  // namespace

// The runs are tested first and the table last. For example, 'q' (0x71) gives 'A' + 0x10 = 0x51,
// KP_3 (0xFFB3) gives Numpad0 + 3 = 0x63, and F24 gives F1 + 23 = 0x87.
unsigned virtualKeyOf(std::uint32_t keysym) {
    // Lower and upper case give the same virtual key, because the code names the key and not the
    // case.
    if (keysym >= keysyms::a && keysym <= keysyms::z) return 'A' + static_cast<unsigned>(keysym - keysyms::a);
    if (keysym >= keysyms::A && keysym <= keysyms::Z) return 'A' + static_cast<unsigned>(keysym - keysyms::A);
    if (keysym >= keysyms::Digit0 && keysym <= keysyms::Digit9)
        return '0' + static_cast<unsigned>(keysym - keysyms::Digit0);
    if (keysym >= keysyms::KP_0 && keysym <= keysyms::KP_9)
        return vk::Numpad0 + static_cast<unsigned>(keysym - keysyms::KP_0);
    if (keysym >= keysyms::F1 && keysym <= keysyms::F24) return vk::F1 + static_cast<unsigned>(keysym - keysyms::F1);
    // Both calls return the same static map, so comparing the iterator with end() is valid. A
    // keysym outside the runs and the table gives 0.
    auto found = namedKeys().find(keysym);
    return found == namedKeys().end() ? 0 : found->second;
}

// Only Shift, Control and Menu count as modifiers. Caps Lock and the Win keys give none, and both
// sides of a modifier key arrive here as the same virtual key.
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
    // Every keysym not listed passes `looked` through unchanged.
    switch (keysym) {
        case keysyms::Delete:
        case keysyms::KP_Delete: return 0;
        case keysyms::ISO_Left_Tab: return U'\t';
        // Only the Control bit is tested, so Control+Shift+Backspace also types U+007F. Without
        // Control, whatever the lookup typed is kept.
        case keysyms::BackSpace: return has(modifiers, Modifiers::Control) ? U'\x7f' : looked;
        default: return looked;
    }
}

}  // namespace display
