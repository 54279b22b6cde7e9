// The atoms the backend uses, interned in one round trip when the display opens.
#pragma once

#include <X11/Xlib.h>

namespace display::x11 {

struct X11Atoms {
    Atom wmProtocols = None;
    Atom wmDeleteWindow = None;
    Atom netWmName = None;
    Atom netWmIcon = None;
    Atom netWmWindowType = None;
    Atom netWmWindowTypeDialog = None;
    Atom netWmState = None;
    Atom netWmStateAbove = None;
    Atom netWmStateModal = None;
    Atom netWmPid = None;
    Atom netFrameExtents = None;
    Atom netRequestFrameExtents = None;
    Atom netSupported = None;
    Atom netSupportingWmCheck = None;
    Atom motifWmHints = None;
    Atom wmClientLeader = None;
    Atom utf8String = None;
    Atom clipboard = None;
    Atom targets = None;
    Atom text = None;      // the clipboard's text in a form the owner chooses
    Atom transfer = None;  // the property a clipboard reply is delivered in
    Atom incr = None;      // the type of a clipboard reply that comes in pieces

    explicit X11Atoms(::Display* display);
};

}  // namespace display::x11
