// The connection to the X server, the facts about its default screen that every
// part of the backend needs, and the wait for its next event.
#pragma once

#include <X11/Xlib.h>
#include <signal.h>

#include <cstdint>
#include <optional>

#include "display/x11/PixelFormat.h"
#include "display/x11/X11Atoms.h"

namespace display::x11 {

class X11Connection {
public:
    // Opens $DISPLAY; throws std::runtime_error when it cannot.
    X11Connection();
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    ::Display* get() const { return display_; }
    int screen() const { return DefaultScreen(display_); }
    Window root() const { return RootWindow(display_, screen()); }
    Visual* visual() const { return DefaultVisual(display_, screen()); }
    Colormap colormap() const { return DefaultColormap(display_, screen()); }
    int width() const { return DisplayWidth(display_, screen()); }
    int height() const { return DisplayHeight(display_, screen()); }
    const X11Atoms& atoms() const { return atoms_; }
    const PixelFormat& pixels() const { return pixels_; }

    // Returns when an event is queued or the monotonic clock reaches the
    // deadline; with no deadline, only for an event. A termination signal
    // (SIGTERM, SIGINT) ends it too.
    void waitForEvent(std::optional<std::uint64_t> deadlineMicros);
    // Returns when the server has sent something not yet read, the monotonic
    // clock reaches the deadline (nanoseconds), or a signal's handler ran;
    // false for the signal. The program handles no signal but SIGTERM and
    // SIGINT, so false means it is asked to end.
    bool waitForData(std::optional<std::int64_t> deadlineNanos);

private:
    ::Display* display_;
    X11Atoms atoms_;
    PixelFormat pixels_;
    sigset_t waitMask_;  // the signal mask while waiting
};

}  // namespace display::x11
