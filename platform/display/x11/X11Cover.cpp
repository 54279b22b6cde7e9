#include "display/x11/X11Cover.h"

#include <algorithm>

namespace display::x11 {

X11Cover::X11Cover(X11Connection& connection) : connection_(connection) { watchRoot(); }

void X11Cover::shown(Window window) {
    if (isCover(window)) return;
    if (covers_.empty()) {
        int revert = 0;
        XGetInputFocus(connection_.get(), &focus_, &revert);
    }
    covers_.push_back(window);
    watchRoot();
}

// A focus that was on a window since destroyed fails harmlessly: the server
// has already moved it elsewhere.
void X11Cover::hidden(Window window) {
    if (!isCover(window)) return;
    covers_.erase(std::find(covers_.begin(), covers_.end(), window));
    if (!covers_.empty()) return;
    watchRoot();
    if (focus_ != None) XSetInputFocus(connection_.get(), focus_, RevertToPointerRoot, CurrentTime);
    focus_ = None;
}

// A newly mapped window starts above all others; a restacked one matters
// only when it went over a cover.
void X11Cover::noteOther(Window below, bool mapped) {
    if (!covers_.empty() && (mapped || isCover(below))) raise();
}

void X11Cover::noteVisibility(const XVisibilityEvent& event) {
    if (isCover(event.window) && event.state != VisibilityUnobscured) raise();
}

bool X11Cover::isCover(Window window) const {
    return std::find(covers_.begin(), covers_.end(), window) != covers_.end();
}

// Raised in the order they were shown, so that an error box shown over the
// saver's cover stays above it.
void X11Cover::raise() {
    for (Window cover : covers_) XRaiseWindow(connection_.get(), cover);
}

// The root tells of changes to the screen's size at all times, and of other
// windows being mapped and restacked while there is a cover to keep on top:
// an idle dialog is not woken by every window on the desktop.
void X11Cover::watchRoot() {
    const long mask = covers_.empty() ? StructureNotifyMask : StructureNotifyMask | SubstructureNotifyMask;
    XSelectInput(connection_.get(), connection_.root(), mask);
}

}  // namespace display::x11
