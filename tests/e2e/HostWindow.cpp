/*
 * Creates a white override-redirect window on the probe's connection and maps it raised.
 * Construction and destroy both sync, so the window exists, or is gone, on the server before they
 * return. destroy sets the id to None, so later calls and the destructor do nothing.
 */
#include "HostWindow.h"

HostWindow::HostWindow(ScreenProbe& probe, display::Rect bounds) : probe_(probe) {
    ::Display* display = probe.get();
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = WhitePixel(display, screen);
    // Like a daemon's own window: placed where it asks, above everything.
    attributes.override_redirect = True;
    window_ = XCreateWindow(display, probe.root(), bounds.x, bounds.y, static_cast<unsigned>(bounds.width),
                            static_cast<unsigned>(bounds.height), 0, CopyFromParent, InputOutput, CopyFromParent,
                            CWBackPixel | CWOverrideRedirect, &attributes);
    XMapRaised(display, window_);
    probe.sync();
}

HostWindow::~HostWindow() { destroy(); }

void HostWindow::destroy() {
    if (window_ == None) return;
    XDestroyWindow(probe_.get(), window_);
    probe_.sync();
    window_ = None;
}
