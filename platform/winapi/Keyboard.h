// The keyboard state as the program has seen it: which keys were down when
// the last key message was taken from the queue, as the original system kept it.
#pragma once

#include "winapi/Types.h"

// Negative (the high bit set) while the key is down.
SHORT GetKeyState(int virtKey);
// For the message queue: a key message was taken.
void UpdateKeyState(const MSG& msg);
// Forgets held keys: their release may have gone to another program.
void ResetKeyState();
