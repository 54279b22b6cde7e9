// The keysyms the key map names, by the numbers of the X protocol's keysym
// encoding, which xkbcommon shares: so the backends need no library's header
// for them (an X11-only build has no xkbcommon). Latin-1 keysyms are their
// characters; the others lie in the 0xFE00 and 0xFF00 pages. Letters and digits
// stand for the ends of their runs, which the map fills in between.
#pragma once

#include <cstdint>

namespace display::keysyms {

inline constexpr std::uint32_t space = 0x0020;
inline constexpr std::uint32_t apostrophe = 0x0027;
inline constexpr std::uint32_t comma = 0x002C;
inline constexpr std::uint32_t minus = 0x002D;
inline constexpr std::uint32_t period = 0x002E;
inline constexpr std::uint32_t slash = 0x002F;
// The digit keysyms equal the characters '0'..'9', which are also their virtual keys, so the
// offset from Digit0 maps them one to one.
inline constexpr std::uint32_t Digit0 = 0x0030;
inline constexpr std::uint32_t Digit9 = 0x0039;
inline constexpr std::uint32_t semicolon = 0x003B;
inline constexpr std::uint32_t equal = 0x003D;
// The upper-case keysyms 0x41..0x5A are already the virtual keys 'A'..'Z'.
inline constexpr std::uint32_t A = 0x0041;
inline constexpr std::uint32_t Z = 0x005A;
inline constexpr std::uint32_t bracketleft = 0x005B;
inline constexpr std::uint32_t backslash = 0x005C;
inline constexpr std::uint32_t bracketright = 0x005D;
inline constexpr std::uint32_t grave = 0x0060;
// The lower-case run lies exactly 0x20 above the upper-case one. Subtracting `a` and adding 'A'
// gives the same virtual key for both.
inline constexpr std::uint32_t a = 0x0061;
inline constexpr std::uint32_t z = 0x007A;
// This keysym (AltGr on many layouts) is mapped to the Alt virtual key.
inline constexpr std::uint32_t ISO_Level3_Shift = 0xFE03;
// This keysym is what Shift+Tab produces. It maps to the Tab virtual key, and typedCharacter makes
// it type a tab.
inline constexpr std::uint32_t ISO_Left_Tab = 0xFE20;
// Typed as U+007F when Control is held.
inline constexpr std::uint32_t BackSpace = 0xFF08;
inline constexpr std::uint32_t Tab = 0xFF09;
inline constexpr std::uint32_t Return = 0xFF0D;
inline constexpr std::uint32_t Pause = 0xFF13;
inline constexpr std::uint32_t Scroll_Lock = 0xFF14;
inline constexpr std::uint32_t Escape = 0xFF1B;
inline constexpr std::uint32_t Home = 0xFF50;
inline constexpr std::uint32_t Left = 0xFF51;
inline constexpr std::uint32_t Up = 0xFF52;
inline constexpr std::uint32_t Right = 0xFF53;
inline constexpr std::uint32_t Down = 0xFF54;
inline constexpr std::uint32_t Prior = 0xFF55;
inline constexpr std::uint32_t Next = 0xFF56;
inline constexpr std::uint32_t End = 0xFF57;
inline constexpr std::uint32_t Print = 0xFF61;
inline constexpr std::uint32_t Insert = 0xFF63;
inline constexpr std::uint32_t Menu = 0xFF67;
inline constexpr std::uint32_t Num_Lock = 0xFF7F;
// The keypad keysyms from KP_Space to KP_Delete are the keypad's keys with NumLock off. The map
// gives most of them the virtual key of the main-block key with the same name.
inline constexpr std::uint32_t KP_Space = 0xFF80;
inline constexpr std::uint32_t KP_Enter = 0xFF8D;
inline constexpr std::uint32_t KP_Home = 0xFF95;
inline constexpr std::uint32_t KP_Left = 0xFF96;
inline constexpr std::uint32_t KP_Up = 0xFF97;
inline constexpr std::uint32_t KP_Right = 0xFF98;
inline constexpr std::uint32_t KP_Down = 0xFF99;
inline constexpr std::uint32_t KP_Prior = 0xFF9A;
inline constexpr std::uint32_t KP_Next = 0xFF9B;
inline constexpr std::uint32_t KP_End = 0xFF9C;
// This is the keypad's middle key with NumLock off. It has no main-block twin and maps to Clear.
inline constexpr std::uint32_t KP_Begin = 0xFF9D;
inline constexpr std::uint32_t KP_Insert = 0xFF9E;
inline constexpr std::uint32_t KP_Delete = 0xFF9F;
inline constexpr std::uint32_t KP_Multiply = 0xFFAA;
inline constexpr std::uint32_t KP_Add = 0xFFAB;
inline constexpr std::uint32_t KP_Separator = 0xFFAC;
inline constexpr std::uint32_t KP_Subtract = 0xFFAD;
inline constexpr std::uint32_t KP_Decimal = 0xFFAE;
inline constexpr std::uint32_t KP_Divide = 0xFFAF;
// KP_0..KP_9 run contiguously, so KP_n maps to Numpad0 + n.
inline constexpr std::uint32_t KP_0 = 0xFFB0;
inline constexpr std::uint32_t KP_9 = 0xFFB9;
// F1..F24 form one run of 24 keysyms (0xFFD5 − 0xFFBE = 23), which is mapped onto virtual keys by
// offset from F1.
inline constexpr std::uint32_t F1 = 0xFFBE;
inline constexpr std::uint32_t F24 = 0xFFD5;
inline constexpr std::uint32_t Shift_L = 0xFFE1;
inline constexpr std::uint32_t Shift_R = 0xFFE2;
inline constexpr std::uint32_t Control_L = 0xFFE3;
inline constexpr std::uint32_t Control_R = 0xFFE4;
inline constexpr std::uint32_t Caps_Lock = 0xFFE5;
// The Meta keysyms are mapped to the Alt virtual key, as Alt_L and Alt_R are.
inline constexpr std::uint32_t Meta_L = 0xFFE7;
inline constexpr std::uint32_t Meta_R = 0xFFE8;
inline constexpr std::uint32_t Alt_L = 0xFFE9;
inline constexpr std::uint32_t Alt_R = 0xFFEA;
// The Super keysyms map to LeftWin and RightWin, which keep their side, unlike Shift, Control and
// Alt.
inline constexpr std::uint32_t Super_L = 0xFFEB;
inline constexpr std::uint32_t Super_R = 0xFFEC;
// This is the highest keysym in the list. Like KP_Delete, it types nothing, whatever the lookup
// gives.
inline constexpr std::uint32_t Delete = 0xFFFF;

}  // namespace display::keysyms
