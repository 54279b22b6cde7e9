#include "MapWatch.h"

#include <stdexcept>

MapWatch::MapWatch() : display_(XOpenDisplay(nullptr)) {
    if (!display_) throw std::runtime_error("no X server");
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
}

MapWatch::~MapWatch() { XCloseDisplay(display_); }

// The round trip brings in every event of requests the server carried out before it.
std::vector<Window> MapWatch::mapped() {
    XSync(display_, False);
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == MapNotify) mapped_.push_back(event.xmap.window);
    }
    return mapped_;
}
