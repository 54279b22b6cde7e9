// SIGTERM and SIGINT end the program the normal way: the loop is asked to
// terminate, the forms are destroyed, and the exit code is 0.
#pragma once

// Blocks the signals except while the program waits for the display, so a
// signal always ends a wait and is never lost between a check and a wait.
void WatchTerminationSignals();
// True once after a termination signal arrived.
bool TakeTerminationRequest();
// True when a termination signal has come and not yet been taken, also while
// it waits, blocked, for the next wait: long work checks it to stop early.
bool TerminationSignalPending();
