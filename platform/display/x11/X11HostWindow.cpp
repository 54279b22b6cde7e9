#include "display/x11/X11HostWindow.h"

#include <cstdio>

#include "display/x11/WindowIdText.h"

namespace display::x11 {

namespace {

// Only the window's structure is watched: its size, and its destruction,
// which ends our part. The host's pointer and keys stay the host's.
//
// The window must still exist once the watch is in place: a host that went
// away before would never tell us, and one that goes later sends DestroyNotify.
Window hostNamed(const X11Connection& connection, const std::string& text) {
    if (text.empty()) return None;
    const auto id = windowIdOf(text);
    XWindowAttributes attributes{};
    if (id) XSelectInput(connection.get(), *id, StructureNotifyMask);
    if (id && XGetWindowAttributes(connection.get(), *id, &attributes)) return *id;
    std::fprintf(stderr, "%s: XSCREENSAVER_WINDOW=%s names no window; covering the screen instead\n",
                 connection.identity().name.c_str(), text.c_str());
    return None;
}

}  // namespace

X11HostWindow::X11HostWindow(X11Connection& connection, const std::string& named)
    : connection_(connection), window_(hostNamed(connection, named)) {}

Size X11HostWindow::size() {
    Window root = None;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    if (!XGetGeometry(connection_.get(), window_, &root, &x, &y, &width, &height, &border, &depth)) lost_ = true;
    return Size{static_cast<int>(width), static_cast<int>(height)};
}

void X11HostWindow::noteDestroy(const XDestroyWindowEvent& event) {
    if (window_ != None && event.window == window_) lost_ = true;
}

bool X11HostWindow::takeLoss() {
    if (!lost_ || lossTaken_) return false;
    lossTaken_ = true;
    return true;
}

}  // namespace display::x11
