/*
 * A 256-bit set records which virtual keys are down; each key message the queue hands out updates
 * it, and GetKeyState reads it back.
 */
#include "winapi/Keyboard.h"

#include <bitset>

#include "winapi/Messages.h"

namespace {
std::bitset<256>& keysDown() {
    static std::bitset<256> down;
    return down;
}
}  // namespace

SHORT GetKeyState(int virtKey) {
    if (virtKey < 0 || virtKey > 255) return 0;
    return keysDown()[static_cast<std::size_t>(virtKey)] ? static_cast<SHORT>(0x8000) : 0;
}

void UpdateKeyState(const MSG& msg) {
    // Only wParam's low byte is used, so key 0x141 would mark 0x41.
    const std::size_t key = msg.wParam & 0xFF;
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) keysDown()[key] = true;
    else if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) keysDown()[key] = false;
}

void ResetKeyState() { keysDown().reset(); }
