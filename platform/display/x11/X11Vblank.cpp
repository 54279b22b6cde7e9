/*
 * Gets word of each window's next refresh through the Present extension. The constructor keeps the
 * extension's opcode, or -1 without it. `request` asks for one completion event per call, and
 * `completion` picks those events out by that opcode.
 */
#include "display/x11/X11Vblank.h"

#include <X11/extensions/Xpresent.h>

namespace display::x11 {

X11Vblank::X11Vblank(X11Connection& connection) : connection_(connection) {
    int eventBase = 0;
    int errorBase = 0;
    if (!XPresentQueryExtension(connection.get(), &opcode_, &eventBase, &errorBase)) opcode_ = -1;
}

// A target of 0 with a divisor of 1 is the first refresh after the server
// takes the request.
void X11Vblank::request(Window window) {
    // `insert` reports a new entry only the first time, so input is selected once per window until
    // `forget` erases it.
    if (selected_.insert(window).second) XPresentSelectInput(connection_.get(), window, PresentCompleteNotifyMask);
    XPresentNotifyMSC(connection_.get(), window, ++serial_, 0, 1, 0);
}

std::optional<Window> X11Vblank::completion(XEvent& x) {
    if (x.type != GenericEvent || x.xcookie.extension != opcode_) return std::nullopt;
    Window window = None;
    // The cookie's data must be fetched before the event's kind can be read, and freed afterwards.
    // If the fetch fails, the result is None: the event was the extension's but names no window.
    if (XGetEventData(connection_.get(), &x.xcookie)) {
        if (x.xcookie.evtype == PresentCompleteNotify)
            window = static_cast<const XPresentCompleteNotifyEvent*>(x.xcookie.data)->window;
        XFreeEventData(connection_.get(), &x.xcookie);
    }
    return window;
}

}  // namespace display::x11
