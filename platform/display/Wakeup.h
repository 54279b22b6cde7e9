// How a signal handler ends the display's wait for events. The wait watches a
// pipe that the handler writes to, so no signal needs to be blocked for the
// wait to see it, and a signal that comes just before the wait is not lost:
// the pipe stays readable until it is emptied. On Windows a manual-reset event
// takes the pipe's place: a console or session-end handler, which runs on
// another thread, sets it, and it stays set until cleared.
#pragma once

namespace display {

// Makes the pipe, once; to be called before a handler may call wakeWaits.
void prepareWakeups();
// Ends the current wait and the next ones until clearWakeups. Safe in a
// signal handler; does nothing before prepareWakeups.
void wakeWaits();
// Lets the waits wait again.
void clearWakeups();
#ifdef _WIN32
// The event handle (a HANDLE) that a wait watches; null before prepareWakeups.
void* wakeupEvent();
#else
// The end of the pipe that a wait polls for reading; -1 before prepareWakeups.
int wakeupDescriptor();
#endif

}  // namespace display
