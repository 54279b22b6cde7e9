#include "display/x11/X11Windows.h"

namespace display::x11 {

namespace {
constexpr long inputEvents = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                             PointerMotionMask | FocusChangeMask | StructureNotifyMask;
}  // namespace

X11Windows::X11Windows(X11Connection& connection, const std::string& moduleName)
    : connection_(connection), classNames_(classNamesOf(moduleName)) {}

X11Windows::~X11Windows() {
    for (const auto& [window, state] : windows_) XDestroyWindow(connection_.get(), window);
}

// A borderless window is override-redirect: no manager can move, frame or
// stack it below others, which is what a saver covering the screen needs.
Window X11Windows::create(const WindowSpec& wanted) {
    const bool managed = wanted.frame == Frame::Dialog;
    const Window window = createX(wanted, managed);
    setClassNames(connection_.get(), window, classNames_);
    if (!icon_.empty()) x11::setIcon(connection_, window, icon_);
    if (managed) {
        x11::setCaption(connection_, window, wanted.caption);
        setFixedBounds(connection_.get(), window, wanted.bounds);
        setDialogKind(connection_, window, wanted.stayOnTop);
    }
    windows_[window] = State{wanted.bounds, managed};
    return window;
}

Window X11Windows::createX(const WindowSpec& wanted, bool managed) {
    XSetWindowAttributes attributes{};
    attributes.background_pixel = connection_.pixels().pixel(wanted.background);
    attributes.border_pixel = 0;
    attributes.event_mask = inputEvents;
    attributes.override_redirect = managed ? False : True;
    attributes.cursor = cursor_;
    const unsigned long mask = CWBackPixel | CWBorderPixel | CWEventMask | CWOverrideRedirect | CWCursor;
    return XCreateWindow(connection_.get(), connection_.root(), wanted.bounds.x, wanted.bounds.y,
                         static_cast<unsigned>(wanted.bounds.width), static_cast<unsigned>(wanted.bounds.height), 0,
                         CopyFromParent, InputOutput, CopyFromParent, mask, &attributes);
}

void X11Windows::destroy(Window window) {
    if (windows_.erase(window)) XDestroyWindow(connection_.get(), window);
}

void X11Windows::show(Window window) { XMapRaised(connection_.get(), window); }

// Withdrawing (rather than only unmapping) also tells a manager to forget the window.
void X11Windows::hide(Window window) { XWithdrawWindow(connection_.get(), window, connection_.screen()); }

void X11Windows::move(Window window, Rect bounds) {
    auto found = windows_.find(window);
    if (found == windows_.end()) return;
    found->second.bounds = bounds;
    if (found->second.managed) setFixedBounds(connection_.get(), window, bounds);
    XMoveResizeWindow(connection_.get(), window, bounds.x, bounds.y, static_cast<unsigned>(bounds.width),
                      static_cast<unsigned>(bounds.height));
}

// The default screen's size spans every monitor.
void X11Windows::maximize(Window window) { move(window, Rect{0, 0, connection_.width(), connection_.height()}); }

void X11Windows::setCaption(Window window, std::string_view caption) {
    if (contains(window)) x11::setCaption(connection_, window, caption);
}

Rect X11Windows::bounds(Window window) const {
    auto found = windows_.find(window);
    return found == windows_.end() ? Rect{} : found->second.bounds;
}

void X11Windows::setIcon(const Image& icon) {
    icon_ = iconProperty(icon);
    for (const auto& [window, state] : windows_) x11::setIcon(connection_, window, icon_);
}

void X11Windows::setCursor(Cursor cursor) {
    cursor_ = cursor;
    for (const auto& [window, state] : windows_) XDefineCursor(connection_.get(), window, cursor);
}

// A manager reports a move of a framed window with a synthetic event in root
// coordinates; the server's own event then holds the position inside the frame.
void X11Windows::noteConfigure(const XConfigureEvent& event) {
    auto found = windows_.find(event.window);
    if (found == windows_.end()) return;
    State& state = found->second;
    state.bounds.width = event.width;
    state.bounds.height = event.height;
    if (event.send_event || !state.reparented) {
        state.bounds.x = event.x;
        state.bounds.y = event.y;
    }
}

void X11Windows::noteReparent(const XReparentEvent& event) {
    auto found = windows_.find(event.window);
    if (found != windows_.end()) found->second.reparented = event.parent != connection_.root();
}

}  // namespace display::x11
