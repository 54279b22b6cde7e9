#include "winapi/Signals.h"

#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "display/Wakeup.h"

namespace {

constexpr int terminationSignals[] = {SIGTERM, SIGINT, SIGHUP};
// Enough for the orderly end, which takes a few round trips to the server.
constexpr suseconds_t endLimitMicros = 750'000;

volatile std::sig_atomic_t requested = 0;
volatile std::sig_atomic_t received = 0;  // the first termination signal's number
volatile std::sig_atomic_t limitEnd = 0;

void setAction(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Other calls than the wait for the display go on as if nothing happened.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

// Async-signal-safe: the end of the deadline's handler.
[[noreturn]] void endBy(int signal) {
    setAction(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
    _exit(128 + signal);  // only if the default action did not end the process
}

extern "C" void onEndLimit(int) { endBy(received); }

void armEndLimit() {
    setAction(SIGALRM, onEndLimit);
    itimerval limit{};
    limit.it_value.tv_usec = endLimitMicros;
    setitimer(ITIMER_REAL, &limit, nullptr);
}

extern "C" void onTerminationSignal(int signal) {
    const int saved = errno;
    if (received == 0) {
        received = signal;
        if (limitEnd) armEndLimit();
    }
    requested = 1;
    display::wakeWaits();
    errno = saved;
}

}  // namespace

void WatchTerminationSignals() {
    display::prepareWakeups();
    for (int signal : terminationSignals) setAction(signal, onTerminationSignal);
}

void LimitTheEndAfterASignal() { limitEnd = 1; }

// The request is cleared before the pipe: a signal in between leaves the
// request to be taken, rather than a pipe that wakes every wait for nothing.
bool TakeTerminationRequest() {
    if (requested == 0) return false;
    requested = 0;
    display::clearWakeups();
    return true;
}

void EndByTerminationSignal() {
    if (received != 0) endBy(received);
}

// No signal is blocked, so the handler has always run by the time one counts.
bool TerminationSignalPending() { return requested != 0; }
