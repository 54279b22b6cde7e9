// SIGTERM, SIGINT and SIGHUP end the program the normal way: the loop is
// asked to terminate and the forms are destroyed, so the cursor comes back and
// the grabs are released; then the program ends by that same signal, as a
// host or a shell expects of a program that a signal ended.
#pragma once

// Catches the termination signals. Each one ends the display's wait at once,
// and no signal is ever blocked, so one that comes while the program is stuck
// inside the display's library still runs its handler.
void WatchTerminationSignals();
// From now on the orderly end after a termination signal gets a short time
// only: should it hang (an X server that stopped answering), the process ends
// by the signal without finishing it.
void LimitTheEndAfterASignal();
// True once after a termination signal arrived.
bool TakeTerminationRequest();
// Ends the process by the first termination signal that arrived, with that
// signal's default action; returns when none arrived.
void EndByTerminationSignal();
// True when a termination signal has come and not yet been taken: long work
// checks it to stop early.
bool TerminationSignalPending();
