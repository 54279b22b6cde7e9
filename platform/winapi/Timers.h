// System timers. A due timer yields a WM_TIMER only when the queue holds
// nothing else, at most one is pending per timer, and ticks missed while the
// program was busy are not made up.
//
// The one exception: a wait that the queue lets run past a timer's due time,
// because the screen could not show what the ticks would draw any sooner,
// owes the ticks that fell due until it ended. They come back to back, so the
// figure is where it would be had the program woken at every tick, and the
// rhythm goes on from the last of them.
#pragma once

#include <cstdint>
#include <optional>

#include "winapi/Types.h"

// The system has room for this many timers at once.
constexpr int MAX_TIMERS = 32;

// Starts or restarts a timer; returns the id, or 0 when no timer is free.
UINT SetTimer(HWND hwnd, UINT id, UINT elapse);
BOOL KillTimer(HWND hwnd, UINT id);

// For the message queue: takes the earliest due timer as a WM_TIMER.
bool TakeDueTimer(MSG& msg, std::uint64_t nowMicros);
// When the next timer falls due, if any runs.
std::optional<std::uint64_t> NextTimerDue();
// A wait that ran past NextTimerDue() on purpose ended at `end`.
void OweTicksUntil(std::uint64_t end);
void KillAllTimers();
