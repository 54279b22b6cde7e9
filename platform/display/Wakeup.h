// How a signal handler ends the display's wait for events. The wait watches a
// pipe that the handler writes to, so no signal needs to be blocked for the
// wait to see it, and a signal that comes just before the wait is not lost:
// the pipe stays readable until it is emptied. On Windows the pipe is an
// event that stays set until cleared, and the handler runs on a thread of its
// own (a console's close, the session's end).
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
// The event handle (a HANDLE) that a wait adds to the handles it waits on;
// null before prepareWakeups.
void* wakeupEvent();
#else
// The end of the pipe that a wait polls for reading; -1 before prepareWakeups.
int wakeupDescriptor();
#endif

}  // namespace display
