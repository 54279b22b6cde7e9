// Reads the server's events and turns those about the program's windows into
// the program's events; the rest (geometry, selections, keyboard mapping) it
// passes to the parts that keep track of them.
#pragma once

#include <X11/Xlib.h>

#include <bitset>

#include "display/x11/X11Clipboard.h"
#include "display/x11/X11Connection.h"
#include "display/x11/X11FramePacer.h"
#include "display/x11/X11Keyboard.h"
#include "display/x11/X11Windows.h"

namespace display::x11 {

class X11EventReader {
public:
    X11EventReader(X11Connection& connection, X11Windows& windows, X11Keyboard& keyboard, X11Clipboard& clipboard,
                   X11FramePacer& pacer);

    // Takes the next event without blocking.
    bool next(Event& event);

private:
    bool translate(XEvent& x, Event& event);
    bool pointer(const XEvent& x, Event& event);
    bool focus(const XFocusChangeEvent& x, Event& event);
    std::bitset<256> heldKeys() const;
    bool closeRequest(const XClientMessageEvent& x) const;
    bool bookkeeping(XEvent& x);

    X11Connection& connection_;
    X11Windows& windows_;
    X11Keyboard& keyboard_;
    X11Clipboard& clipboard_;
    X11FramePacer& pacer_;
};

}  // namespace display::x11
