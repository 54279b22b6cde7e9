/*
 * Reads the frame a window manager puts around a window from the window's frame-extents property.
 * When the property is not set yet and a running manager lists the frame-extents request as
 * supported, the code sends that request and waits a bounded time for the property to change.
 * While waiting it takes only the matching property notification off the queue. The four sides are
 * clamped to 0..1000, and with no answer every side is zero.
 */
#include "display/x11/X11FrameExtents.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <vector>

#include "display/Clock.h"
#include "display/x11/X11Tunables.h"

namespace display::x11 {

namespace {

// The property's items, none when it is absent, of another type or longer than the limit.
std::vector<long> longs(::Display* display, Window window, Atom property, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, window, property, 0, tunables::rootPropertyItemLimit, False, type, &actualType,
                           &format, &count, &after, &data) == Success &&
        data && format == 32 && after == 0) {
        // Xlib returns format-32 items as long, so the data is read as longs whatever the width of
        // long.
        const long* items = reinterpret_cast<const long*>(data);
        values.assign(items, items + count);
    }
    // The buffer is freed even when the checks fail, since Xlib may have returned data of another
    // format.
    if (data) XFree(data);
    return values;
}

struct Awaited {
    Window window;
    Atom property;
};

Bool isAwaited(::Display*, XEvent* x, XPointer awaited) {
    const auto* a = reinterpret_cast<const Awaited*>(awaited);
    // Used with XCheckIfEvent: matches only a change to the awaited property on the awaited
    // window.
    return x->type == PropertyNotify && x->xproperty.window == a->window && x->xproperty.atom == a->property;
}

}  // namespace

X11FrameExtents::X11FrameExtents(X11Connection& connection) : connection_(connection) {}

FrameExtents X11FrameExtents::of(Window window) {
    const X11Atoms& atoms = connection_.atoms();
    std::vector<long> extents = longs(connection_.get(), window, atoms.netFrameExtents, XA_CARDINAL);
    // A window the manager has not framed yet has no property, so the estimate is requested and
    // the property read again.
    if (extents.size() < 4 && managerEstimates()) {
        awaitEstimate(window);
        extents = longs(connection_.get(), window, atoms.netFrameExtents, XA_CARDINAL);
    }
    // Fewer than four items means no frame: zero on every side.
    if (extents.size() < 4) return FrameExtents{};
    // Clamping keeps a manager's odd values in range: -5 becomes 0 and 4000 becomes 1000.
    auto side = [&](std::size_t i) { return static_cast<int>(std::clamp(extents[i], 0L, 1000L)); };
    return FrameExtents{side(0), side(1), side(2), side(3)};
}

// A manager that runs says so on the root window, and lists the requests it
// answers there too.
bool X11FrameExtents::managerEstimates() {
    const X11Atoms& atoms = connection_.atoms();
    const std::vector<long> check = longs(connection_.get(), connection_.root(), atoms.netSupportingWmCheck, XA_WINDOW);
    if (check.empty()) return false;
    const std::vector<long> supported = longs(connection_.get(), connection_.root(), atoms.netSupported, XA_ATOM);
    return std::find(supported.begin(), supported.end(), static_cast<long>(atoms.netRequestFrameExtents)) !=
           supported.end();
}

// The answer is the property set on the window; every other event stays
// queued, in order, for the program.
void X11FrameExtents::awaitEstimate(Window window) {
    ::Display* display = connection_.get();
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = connection_.atoms().netRequestFrameExtents;
    request.xclient.format = 32;
    // The request is sent to the root with the redirect and notify masks, and the flush puts it on
    // the wire before the wait starts.
    XSendEvent(display, connection_.root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
    Awaited awaited{window, connection_.atoms().netFrameExtents};
    const std::int64_t deadline = monotonicNanos() + tunables::frameExtentsWaitNanos;
    XEvent answer{};
    // XCheckIfEvent removes only the matching event and never blocks, and waitForData sleeps until
    // new data or the deadline. On timeout the function returns, and of() reads whatever the
    // property holds then.
    while (!XCheckIfEvent(display, &answer, isAwaited, reinterpret_cast<XPointer>(&awaited))) {
        if (monotonicNanos() >= deadline || !connection_.waitForData(deadline)) return;
    }
}

}  // namespace display::x11
