// The 16-bit system's basic types, with their original widths.
#pragma once

#include <cstdint>

using BOOL = int;
using WORD = std::uint16_t;
using SHORT = std::int16_t;
using DWORD = std::uint32_t;
using UINT = std::uint16_t;
using WPARAM = std::uint16_t;
using LPARAM = std::int32_t;
using LRESULT = std::int32_t;
using HWND = std::uint16_t;  // 0 is no window

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

// Coordinates are signed 16-bit, so they range from -32768 to 32767.
struct POINT {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

// Every field starts at zero: no window and message 0.
struct MSG {
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

constexpr WORD LOWORD(DWORD value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(DWORD value) { return static_cast<WORD>(value >> 16); }
// The high word fills bits 16–31, so MAKELPARAM(5, 0xFFFF) is the negative LPARAM -65531, and
// LOWORD and HIWORD give back 5 and 0xFFFF.
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
