// The connection to the X server, the facts about its default screen that every
// part of the backend needs, and the wait for its next event.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "display/Display.h"
#include "display/x11/X11Atoms.h"
#include "display/x11/X11Colors.h"

namespace display::x11 {

class X11Connection {
public:
    // Opens $DISPLAY; throws std::runtime_error when it cannot.
    explicit X11Connection(const ProgramIdentity& identity);
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    ::Display* get() const { return display_.get(); }
    int screen() const { return DefaultScreen(get()); }
    Window root() const { return RootWindow(get(), screen()); }
    Visual* visual() const { return DefaultVisual(get(), screen()); }
    Colormap colormap() const { return DefaultColormap(get(), screen()); }
    int width() const { return DisplayWidth(get(), screen()); }
    int height() const { return DisplayHeight(get(), screen()); }
    const X11Atoms& atoms() const { return atoms_; }
    const ProgramIdentity& identity() const { return identity_; }
    X11Colors& colors() { return colors_; }

    // Brings Xlib's idea of the screen's size up to date when `x` tells of a
    // change to it (RandR's screen change, the root's ConfigureNotify); true then.
    bool noteScreenChange(XEvent& x);

    // Sends the requests made since the last flush and takes in what the
    // server sent meanwhile. Costs nothing when no request was made.
    void flush();
    // How many events Xlib holds, after taking in what the server sent; the
    // connection is read only when something may have come.
    int queued();

    // Returns when an event is queued or the monotonic clock reaches the
    // deadline; with no deadline, only for an event. A termination signal
    // (one that wakes the waits, display/Wakeup.h) ends it too.
    void waitForEvent(std::optional<std::uint64_t> deadlineMicros);
    // Returns when the server has sent something not yet read, the monotonic
    // clock reaches the deadline (nanoseconds), or a termination signal came;
    // false for the signal: the program is asked to end.
    bool waitForData(std::optional<std::int64_t> deadlineNanos);

private:
    void takeIn();

    ProgramIdentity identity_;
    // Closed last, after everything below has given back what it holds on the server.
    std::unique_ptr<::Display, int (*)(::Display*)> display_;
    X11Atoms atoms_;
    X11Colors colors_;
    int randrEvents_ = -1;  // RandR's first event number; -1 when the server has no RandR
    // Xlib reads from the connection while it waits for a reply or to write,
    // and holds what it read where a wait on the socket cannot see it. Until
    // the next request, what was taken in at this request number is all there
    // is, short of what the wait finds readable.
    unsigned long takenInAt_ = 0;
    bool readable_ = false;  // the last wait found the connection readable
};

}  // namespace display::x11
