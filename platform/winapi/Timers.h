// System timers. A due timer yields a WM_TIMER only when the queue holds
// nothing else, at most one is pending per timer, and ticks missed while the
// program was busy are not made up.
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
void KillAllTimers();
