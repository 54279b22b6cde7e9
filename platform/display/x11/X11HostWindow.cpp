#include "display/x11/X11HostWindow.h"

#include <cstdio>
#include <cstdlib>

#include "display/x11/WindowIdText.h"

namespace display::x11 {

namespace {

constexpr const char* variable = "XSCREENSAVER_WINDOW";

// The window must exist now: a host that went away before we started would
// otherwise leave the saver drawing into nothing.
Window hostNamedIn(::Display* display) {
    const char* text = std::getenv(variable);
    if (!text || !*text) return None;
    const auto id = windowIdOf(text);
    XWindowAttributes attributes{};
    if (id && XGetWindowAttributes(display, *id, &attributes)) return *id;
    std::fprintf(stderr, "vorlanta: %s=%s names no window; covering the screen instead\n", variable, text);
    return None;
}

}  // namespace

// Its size changes reach us as ConfigureNotify, so the saver's window can follow.
X11HostWindow::X11HostWindow(X11Connection& connection)
    : connection_(connection), window_(hostNamedIn(connection.get())) {
    if (window_) XSelectInput(connection.get(), window_, StructureNotifyMask);
}

Size X11HostWindow::size() const {
    Window root = None;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    XGetGeometry(connection_.get(), window_, &root, &x, &y, &width, &height, &border, &depth);
    return Size{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace display::x11
