// The program's covers: its top-level windows beyond the manager's reach
// (override-redirect), such as the saver's, which must stay above every other
// window while they are shown, as a screen saver's window does. Only the
// program's own windows shown after a cover may go above it.
#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "display/x11/X11Connection.h"

namespace display::x11 {

class X11Cover {
public:
    explicit X11Cover(X11Connection& connection);

    // The first cover to come remembers where the keyboard focus was; the
    // last to go gives it back there.
    void shown(Window window);
    void hidden(Window window);
    bool covering() const { return !covers_.empty(); }

    // Another client's window was mapped, or restacked directly above `below`.
    void noteOther(Window below, bool mapped);
    // A cover was hidden in part or in whole by another window.
    void noteVisibility(const XVisibilityEvent& event);

private:
    bool isCover(Window window) const;
    void raise();
    void watchRoot();

    X11Connection& connection_;
    std::vector<Window> covers_;  // in the order they were shown, the lowest first
    Window focus_ = None;
};

}  // namespace display::x11
