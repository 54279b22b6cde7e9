// Running a message loop on the in-memory display up to a moment of its
// virtual clock.
#pragma once

#include <cstdint>
#include <functional>

#include "display/headless/HeadlessDisplay.h"

// Turns the loop until everything due at or before `micros` on the virtual
// clock (a message, a paint, a timer, a scripted action) has been handled; the
// clock then reads one microsecond past `micros`, or past the time it read on
// entry if that was later. `turn` is one turn of the loop under test: take and
// handle one message or, with nothing left to handle, wait on the display.
void RunUntil(display::HeadlessDisplay& screen, std::uint64_t micros, const std::function<void()>& turn);
