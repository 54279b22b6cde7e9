#include "winapi/Signals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t requested = 0;

extern "C" void onTerminationSignal(int) { requested = 1; }

}  // namespace

void WatchTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigaddset(&blocked, SIGINT);
    sigprocmask(SIG_BLOCK, &blocked, nullptr);
}

bool TakeTerminationRequest() {
    if (requested == 0) return false;
    requested = 0;
    return true;
}

bool TerminationSignalPending() {
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    return requested != 0 || sigismember(&pending, SIGTERM) == 1 || sigismember(&pending, SIGINT) == 1;
}
