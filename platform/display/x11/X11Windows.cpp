#include "display/x11/X11Windows.h"

#include <algorithm>

namespace display::x11 {

namespace {
constexpr long ownEvents = ExposureMask | StructureNotifyMask;
constexpr long inputEvents = ownEvents | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                             PointerMotionMask | FocusChangeMask;
}  // namespace

X11Windows::X11Windows(X11Connection& connection, const std::string& hostWindow)
    : connection_(connection),
      host_(connection, hostWindow),
      frameExtents_(connection),
      cover_(connection),
      classNames_{connection.identity().name, connection.identity().className},
      leader_(createLeader()) {}

X11Windows::~X11Windows() {
    for (const auto& [window, state] : windows_) XDestroyWindow(connection_.get(), window);
    XDestroyWindow(connection_.get(), leader_);
}

// Never mapped: it only carries what holds for all of the program's windows.
Window X11Windows::createLeader() {
    const Window leader = XCreateSimpleWindow(connection_.get(), connection_.root(), -1, -1, 1, 1, 0, 0, 0);
    setClassNames(connection_.get(), leader, classNames_);
    setClientIdentity(connection_, leader, leader);
    return leader;
}

// A borderless window is override-redirect: no manager can move, frame or
// stack it below others, which is what a saver covering the screen needs.
// Inside a host saver the host's window already is such a cover; without a
// host, a window meant for one covers the screen itself. A manager stacks
// every managed window below the override-redirect ones, so an error box that
// must be seen over such a cover is one too; its caption then shows nowhere,
// but still names it to other programs.
Window X11Windows::create(const WindowSpec& wanted) {
    const bool overCover = wanted.kind == WindowKind::ErrorBox && overrideRedirectShown();
    const bool managed = wanted.frame == Frame::Dialog && !overCover;
    const bool hosted = wanted.kind == WindowKind::Hosted && host_.get() != None;
    const Window window = createX(wanted, managed, hosted ? host_.get() : connection_.root());
    setClassNames(connection_.get(), window, classNames_);
    if (!hosted) setClientIdentity(connection_, window, leader_);
    if (!icon_.empty()) x11::setIcon(connection_, window, icon_);
    if (wanted.owner != 0) XSetTransientForHint(connection_.get(), window, static_cast<Window>(wanted.owner));
    if (managed || overCover) x11::setCaption(connection_, window, wanted.caption);
    if (managed) {
        setPlacement(connection_.get(), window, wanted.bounds);
        setFrameHints(connection_, window, wanted.commands);
        setDialogKind(connection_, window, wanted, leader_);
    }
    windows_[window] = State{.bounds = wanted.bounds, .managed = managed, .hosted = hosted};
    return window;
}

// The host may draw with another visual than the screen's default; the
// backend's pixel values and Xft are for the default one, so every window
// names it rather than taking its parent's.
Window X11Windows::createX(const WindowSpec& wanted, bool managed, Window parent) {
    XSetWindowAttributes attributes{};
    attributes.background_pixel = connection_.colors().lastingPixel(wanted.background);
    attributes.border_pixel = 0;
    // A manager answers about the frame in a property of the window; a cover
    // hears when another window hides part of it.
    // Inside a host the pointer and the keys are the host's: a window that
    // selected them would take them from the host (the events go to the
    // deepest window that wants them), and the host's cursor stays.
    const bool hosted = parent != connection_.root();
    attributes.event_mask = hosted ? ownEvents : inputEvents;
    if (managed) attributes.event_mask |= PropertyChangeMask;
    if (!managed && !hosted) attributes.event_mask |= VisibilityChangeMask;
    attributes.override_redirect = managed || hosted ? False : True;
    attributes.cursor = cursor_;
    attributes.colormap = connection_.colormap();
    const unsigned long mask =
        CWBackPixel | CWBorderPixel | CWEventMask | CWOverrideRedirect | CWColormap | (hosted ? 0 : CWCursor);
    return XCreateWindow(connection_.get(), parent, wanted.bounds.x, wanted.bounds.y,
                         static_cast<unsigned>(wanted.bounds.width), static_cast<unsigned>(wanted.bounds.height), 0,
                         DefaultDepth(connection_.get(), connection_.screen()), InputOutput, connection_.visual(), mask,
                         &attributes);
}

void X11Windows::destroy(Window window) {
    if (!windows_.erase(window)) return;
    cover_.hidden(window);
    XDestroyWindow(connection_.get(), window);
}

void X11Windows::show(Window window) {
    auto found = windows_.find(window);
    if (found == windows_.end()) return;
    found->second.shown = true;
    if (!found->second.managed && !found->second.hosted) cover_.shown(window);
    XMapRaised(connection_.get(), window);
}

// Withdrawing (rather than only unmapping) also tells a manager to forget a
// top-level window; a window inside the host has no manager to tell.
void X11Windows::hide(Window window) {
    auto found = windows_.find(window);
    if (found == windows_.end()) return;
    found->second.shown = false;
    if (found->second.hosted) {
        XUnmapWindow(connection_.get(), window);
    } else {
        XWithdrawWindow(connection_.get(), window, connection_.screen());
    }
    cover_.hidden(window);
}

void X11Windows::move(Window window, Rect bounds) {
    auto found = windows_.find(window);
    if (found == windows_.end()) return;
    found->second.fills = State::Fills::Nothing;
    place(window, found->second, bounds);
}

// The default screen's size spans every monitor.
void X11Windows::maximize(Window window) {
    auto found = windows_.find(window);
    if (found == windows_.end()) return;
    State& state = found->second;
    if (!state.hosted) {
        place(window, state, Rect{0, 0, connection_.width(), connection_.height()});
        state.fills = State::Fills::Screen;
        return;
    }
    const Size host = host_.size();
    place(window, state, Rect{0, 0, host.width, host.height});
    state.fills = State::Fills::Host;
}

void X11Windows::place(Window window, State& state, Rect bounds) {
    state.bounds = bounds;
    if (state.managed) setPlacement(connection_.get(), window, bounds);
    XMoveResizeWindow(connection_.get(), window, bounds.x, bounds.y, static_cast<unsigned>(bounds.width),
                      static_cast<unsigned>(bounds.height));
}

// Override-redirect windows are never focused by a manager, so the focus is
// set directly; inside a host it stays where the host put it.
void X11Windows::focus(Window window) {
    if (!hosted(window)) XSetInputFocus(connection_.get(), window, RevertToParent, CurrentTime);
}

FrameExtents X11Windows::frameExtents(Window window) {
    auto found = windows_.find(window);
    if (found == windows_.end() || !found->second.managed) return FrameExtents{};
    return frameExtents_.of(window);
}

void X11Windows::setTitle(std::string_view title) { x11::setCaption(connection_, leader_, title); }

Rect X11Windows::bounds(Window window) const {
    auto found = windows_.find(window);
    return found == windows_.end() ? Rect{} : found->second.bounds;
}

bool X11Windows::hosted(Window window) const {
    auto found = windows_.find(window);
    return found != windows_.end() && found->second.hosted;
}

bool X11Windows::overrideRedirectShown() const {
    return std::any_of(windows_.begin(), windows_.end(), [](const auto& entry) {
        const State& state = entry.second;
        return state.shown && !state.managed && !state.hosted;
    });
}

void X11Windows::setIcon(const Image& icon) {
    icon_ = iconProperty(icon);
    for (const auto& [window, state] : windows_) x11::setIcon(connection_, window, icon_);
}

void X11Windows::setCursor(Cursor cursor) {
    cursor_ = cursor;
    for (const auto& [window, state] : windows_) {
        if (!state.hosted) XDefineCursor(connection_.get(), window, cursor);
    }
}

// A manager reports a move of a framed window with a synthetic event in root
// coordinates; the server's own event then holds the position inside the frame.
void X11Windows::noteConfigure(const XConfigureEvent& event) {
    if (event.window == host_.get()) {
        followHost(Size{event.width, event.height});
        return;
    }
    if (event.event == connection_.root() && !contains(event.window)) cover_.noteOther(event.above, false);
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

void X11Windows::followHost(Size size) {
    for (auto& [window, state] : windows_) {
        if (state.fills == State::Fills::Host) place(window, state, Rect{0, 0, size.width, size.height});
    }
}

void X11Windows::noteDestroy(const XDestroyWindowEvent& event) { host_.noteDestroy(event); }

void X11Windows::noteMap(const XMapEvent& event) {
    if (event.event == connection_.root() && !contains(event.window)) cover_.noteOther(None, true);
}

void X11Windows::followScreen() {
    for (auto& [window, state] : windows_) {
        if (state.fills == State::Fills::Screen)
            place(window, state, Rect{0, 0, connection_.width(), connection_.height()});
    }
}

void X11Windows::noteReparent(const XReparentEvent& event) {
    auto found = windows_.find(event.window);
    if (found != windows_.end()) found->second.reparented = event.parent != connection_.root();
}

}  // namespace display::x11
