#include "display/x11/X11Connection.h"

#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "display/x11/Clock.h"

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

}  // namespace

X11Connection::X11Connection()
    : display_(openDisplay()),
      atoms_(display_),
      pixels_(visual()->red_mask, visual()->green_mask, visual()->blue_mask) {}

X11Connection::~X11Connection() { XCloseDisplay(display_); }

void X11Connection::waitForEvent(std::optional<std::uint64_t> deadlineMicros) {
    if (XPending(display_) > 0) return;
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    if (!deadlineMicros) {
        ppoll(&connection, 1, nullptr, nullptr);
        return;
    }
    const std::int64_t left = static_cast<std::int64_t>(*deadlineMicros) * 1000 - monotonicNanos();
    if (left <= 0) return;
    const timespec timeout = durationOf(left);
    ppoll(&connection, 1, &timeout, nullptr);
}

}  // namespace display::x11
