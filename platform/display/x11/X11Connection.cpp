#include "display/x11/X11Connection.h"

#include <X11/extensions/Xrandr.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "display/Clock.h"

namespace display::x11 {

namespace {

// A saver that lost its server would otherwise sit in a wait forever.
int onConnectionLost(::Display*) {
    static const char message[] = "vorlanta: lost the connection to the X server\n";
    [[maybe_unused]] auto written = write(STDERR_FILENO, message, sizeof message - 1);
    _exit(1);
}

// Protocol errors are expected in normal operation (a grab on a window that is
// being unmapped, a focus request racing a destroy): none of them is fatal.
int onProtocolError(::Display*, XErrorEvent*) { return 0; }

::Display* openDisplay() {
    XSetIOErrorHandler(onConnectionLost);
    XSetErrorHandler(onProtocolError);
    ::Display* display = XOpenDisplay(nullptr);
    if (!display) {
        const char* name = std::getenv("DISPLAY");
        throw std::runtime_error("cannot open display \"" + std::string(name ? name : "") + "\"");
    }
    return display;
}

// The program keeps SIGTERM and SIGINT blocked except while it waits here, so
// a termination signal always ends a wait and is never taken between the
// program's check of it and the wait. Both are taken out of the mask whether
// or not they were blocked when the display was opened, so reading it once is enough.
sigset_t waitMask() {
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    sigdelset(&mask, SIGTERM);
    sigdelset(&mask, SIGINT);
    return mask;
}

}  // namespace

X11Connection::X11Connection()
    : display_(openDisplay(), XCloseDisplay),
      atoms_(get()),
      colors_(get(), visual(), colormap()),
      waitMask_(waitMask()) {
    int errors = 0;
    if (XRRQueryExtension(get(), &randrEvents_, &errors)) {
        XRRSelectInput(get(), root(), RRScreenChangeNotifyMask);
    } else {
        randrEvents_ = -1;
    }
}

bool X11Connection::noteScreenChange(XEvent& x) {
    const bool change = (randrEvents_ >= 0 && x.type == randrEvents_ + RRScreenChangeNotify) ||
                        (x.type == ConfigureNotify && x.xconfigure.window == root());
    if (change) XRRUpdateConfiguration(&x);
    return change;
}

// Even with an event queued or the deadline passed, the wait goes through
// ppoll, with a zero timeout: a program too busy ever to wait for long must still
// take a termination signal.
void X11Connection::waitForEvent(std::optional<std::uint64_t> deadlineMicros) {
    std::optional<std::int64_t> deadlineNanos;
    if (XPending(get()) > 0) {
        deadlineNanos = 0;
    } else if (deadlineMicros) {
        deadlineNanos = static_cast<std::int64_t>(*deadlineMicros) * 1000;
    }
    waitForData(deadlineNanos);
}

bool X11Connection::waitForData(std::optional<std::int64_t> deadlineNanos) {
    pollfd connection{ConnectionNumber(get()), POLLIN, 0};
    timespec timeout{};
    if (deadlineNanos) timeout = durationOf(std::max<std::int64_t>(0, *deadlineNanos - monotonicNanos()));
    return ppoll(&connection, 1, deadlineNanos ? &timeout : nullptr, &waitMask_) >= 0 || errno != EINTR;
}

}  // namespace display::x11
