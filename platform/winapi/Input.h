// Turns display events into messages: posted for input, sent for activation
// and close requests, as the original system delivered them.
#pragma once

#include "display/Display.h"
#include "winapi/Types.h"

void TranslateDisplayEvent(const display::Event& event);
// The character typed by the key with this scan code when it was last pressed.
char32_t TypedCharacter(unsigned scanCode);
// The pointer's last known screen position.
POINT LastPointerPosition();
void ResetInputState();
