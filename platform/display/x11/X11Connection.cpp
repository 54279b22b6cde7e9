#include "display/x11/X11Connection.h"

#include <X11/extensions/Xrandr.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "display/Clock.h"
#include "display/Descriptors.h"
#include "display/Wakeup.h"

namespace display::x11 {

namespace {

// Made when the connection opens: the handler has no way to learn whose it is.
std::string& lostMessage() {
    static std::string message;
    return message;
}

// A saver that lost its server would otherwise sit in a wait forever.
int onConnectionLost(::Display*) {
    const std::string& message = lostMessage();
    [[maybe_unused]] auto written = write(STDERR_FILENO, message.data(), message.size());
    _exit(1);
}

// Protocol errors are expected in normal operation (a grab on a window that is
// being unmapped, a focus request racing a destroy): none of them is fatal.
int onProtocolError(::Display*, XErrorEvent*) { return 0; }

::Display* openDisplay(const std::string& programName) {
    lostMessage() = programName + ": lost the connection to the X server\n";
    XSetIOErrorHandler(onConnectionLost);
    XSetErrorHandler(onProtocolError);
    ::Display* display = XOpenDisplay(nullptr);
    if (!display) {
        const char* name = std::getenv("DISPLAY");
        const std::string shortage = DescriptorShortage();
        throw std::runtime_error("cannot open display \"" + std::string(name ? name : "") + "\"" +
                                 (shortage.empty() ? "" : ": " + shortage));
    }
    return display;
}

}  // namespace

X11Connection::X11Connection(const ProgramIdentity& identity)
    : identity_(identity),
      display_(openDisplay(identity.name), XCloseDisplay),
      atoms_(get()),
      colors_(get(), visual(), colormap()) {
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

// Every read of the connection that finds nothing costs a system call, and
// the saver waits a thousand times a second; so it is read only after a
// request (a reply's wait or a write may have read events in) or when the
// last wait found it readable.
void X11Connection::flush() {
    if (NextRequest(get()) != takenInAt_) takeIn();
}

int X11Connection::queued() {
    if (QLength(get()) == 0 && (readable_ || NextRequest(get()) != takenInAt_)) takeIn();
    return QLength(get());
}

// With nothing queued, Xlib sends what it holds and reads everything the
// server sent; with events queued it would not read, so only sends.
void X11Connection::takeIn() {
    if (QLength(get()) > 0) {
        XFlush(get());
        return;
    }
    XEventsQueued(get(), QueuedAfterFlush);
    takenInAt_ = NextRequest(get());
    readable_ = false;
}

// Even with an event queued or the deadline passed, the wait goes through
// ppoll, with a zero timeout: a program too busy ever to wait for long must still
// take a termination signal.
void X11Connection::waitForEvent(std::optional<std::uint64_t> deadlineMicros) {
    std::optional<std::int64_t> deadlineNanos;
    if (queued() > 0) {
        deadlineNanos = 0;
    } else if (deadlineMicros) {
        deadlineNanos = static_cast<std::int64_t>(*deadlineMicros) * 1000;
    }
    waitForData(deadlineNanos);
}

// A termination signal's handler writes to the wakeup pipe; should the pipe
// be missing, the handler still cuts the poll short.
bool X11Connection::waitForData(std::optional<std::int64_t> deadlineNanos) {
    pollfd watched[] = {{ConnectionNumber(get()), POLLIN, 0}, {wakeupDescriptor(), POLLIN, 0}};
    timespec timeout{};
    if (deadlineNanos) timeout = durationOf(std::max<std::int64_t>(0, *deadlineNanos - monotonicNanos()));
    const int ready = ppoll(watched, 2, deadlineNanos ? &timeout : nullptr, nullptr);
    if (ready < 0) return errno != EINTR;
    // A connection the server closed is readable too: its read tells Xlib.
    if (watched[0].revents != 0) readable_ = true;
    return (watched[1].revents & POLLIN) == 0;
}

}  // namespace display::x11
