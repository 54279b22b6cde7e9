/*
 * Opens an X connection of its own, asks the keyboard extension to report every bell on the core
 * keyboard, and counts those reports each time rung() drains the queue.
 */
#include "BellWatch.h"

#include <X11/XKBlib.h>

#include <stdexcept>

BellWatch::BellWatch() : display_(XOpenDisplay(nullptr)) {
    if (!display_) throw std::runtime_error("no X server");
    int opcode = 0;
    int error = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (!XkbQueryExtension(display_, &opcode, &xkbEvent_, &error, &major, &minor)) {
        // The destructor does not run when the constructor throws, so the display must be closed
        // here.
        XCloseDisplay(display_);
        throw std::runtime_error("the X server has no keyboard extension");
    }
    XkbSelectEvents(display_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(display_, False);
}

BellWatch::~BellWatch() { XCloseDisplay(display_); }

// The round trip brings in every event of requests the server carried out before it.
int BellWatch::rung() {
    XSync(display_, False);
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        // Every keyboard-extension event shares the base number in xkbEvent_, so xkb_type tells
        // bells apart from the rest.
        if (event.type == xkbEvent_ && reinterpret_cast<XkbAnyEvent*>(&event)->xkb_type == XkbBellNotify) ++rung_;
    }
    return rung_;
}
