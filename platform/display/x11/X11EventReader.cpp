/*
 * Turns queued X events into the program's events one at a time, without blocking. Before each
 * read, next checks whether the host window was lost, then reads until an event translates.
 * Translation first offers the event to bookkeeping, which passes geometry, map, visibility,
 * reparent, destroy, screen, keyboard-mapping, frame and selection events to windows, pacer and
 * clipboard. Events for windows the program does not own are then dropped. The rest become
 * pointer, key, repaint, close or focus events, and gaining focus trims the keyboard's record of
 * held keys to what the server reports as held.
 */
#include "display/x11/X11EventReader.h"

#include <X11/Xutil.h>

#include "display/x11/Modifiers.h"

namespace display::x11 {

namespace {
// Only type and window are set; every other field keeps Event's defaults.
Event eventOf(Event::Type type, Window window) {
    Event event;
    event.type = type;
    event.window = static_cast<WindowId>(window);
    return event;
}
}  // namespace

X11EventReader::X11EventReader(X11Connection& connection, X11Windows& windows, X11Keyboard& keyboard,
                               X11Clipboard& clipboard, X11FramePacer& pacer)
    : connection_(connection), windows_(windows), keyboard_(keyboard), clipboard_(clipboard), pacer_(pacer) {}

bool X11EventReader::next(Event& event) {
    // takeHostLoss reports a loss only once, so HostGone is returned a single time even while
    // events remain queued.
    while (!windows_.takeHostLoss()) {
        // Stopping at an empty queue keeps XNextEvent from blocking.
        if (connection_.queued() == 0) return false;
        XEvent x{};
        XNextEvent(connection_.get(), &x);
        // An event that translates to nothing, such as bookkeeping or one for another window, is
        // consumed and reading goes on.
        if (translate(x, event)) return true;
    }
    // None is the window because the loss concerns the host, not a window of the program.
    event = eventOf(Event::Type::HostGone, None);
    return true;
}

bool X11EventReader::translate(XEvent& x, Event& event) {
    // Bookkeeping runs before the ownership check, so the records see events for any window, owned
    // or not.
    if (bookkeeping(x) || !windows_.contains(x.xany.window)) return false;
    switch (x.type) {
        case MotionNotify:
        case ButtonPress:
        case ButtonRelease: return pointer(x, event);
        case KeyPress:
        case KeyRelease: event = keyboard_.translate(x.xkey); return true;
        // Expose arrives as a series whose count falls to 0. Only the last one yields a Repaint,
        // so a window exposed in four rectangles is repainted once.
        case Expose: event = eventOf(Event::Type::Repaint, x.xexpose.window); return x.xexpose.count == 0;
        case ClientMessage:
            event = eventOf(Event::Type::CloseRequest, x.xclient.window);
            // The event is filled before the check; any client message other than a delete request
            // returns false and is dropped.
            return closeRequest(x.xclient);
        case FocusIn:
        case FocusOut: return focus(x.xfocus, event);
        default: return false;
    }
}

// Buttons 4 to 7 are the wheel and 8, 9 the side buttons; the program knows
// only left, middle and right.
bool X11EventReader::pointer(const XEvent& x, Event& event) {
    if (x.type == MotionNotify) {
        event = eventOf(Event::Type::PointerMove, x.xmotion.window);
        event.position = Point{x.xmotion.x, x.xmotion.y};
        event.modifiers = modifiersOf(x.xmotion.state);
        return true;
    }
    const XButtonEvent& button = x.xbutton;
    if (button.button < Button1 || button.button > Button3) return false;
    const bool down = x.type == ButtonPress;
    event = eventOf(down ? Event::Type::ButtonDown : Event::Type::ButtonUp, button.window);
    event.position = Point{button.x, button.y};
    // Button1 to Button3 are 1 to 3, so the number passes through as left, middle and right.
    event.button = static_cast<int>(button.button);
    event.modifiers = modifiersOf(button.state);
    return true;
}

// The keys the server holds down now, by keycode.
std::bitset<256> X11EventReader::heldKeys() const {
    char map[32] = {};
    XQueryKeymap(connection_.get(), map);
    std::bitset<256> held;
    for (unsigned keycode = 0; keycode < 256; ++keycode)
        held[keycode] = (static_cast<unsigned char>(map[keycode / 8]) >> (keycode % 8) & 1) != 0;
    return held;
}

// Focus moving between a window and its parts, or following the pointer over
// the root, says nothing about which window takes the keys; nor does a grab
// taken or released, which the original system did not have.
bool X11EventReader::focus(const XFocusChangeEvent& x, Event& event) {
    if (x.mode == NotifyGrab || x.mode == NotifyUngrab || x.detail == NotifyInferior || x.detail == NotifyPointer ||
        x.detail == NotifyPointerRoot || x.detail == NotifyDetailNone) {
        return false;
    }
    const bool in = x.type == FocusIn;
    // Keys released while another window had focus sent no KeyRelease here, so on regaining focus
    // the keyboard keeps only keys the server still holds.
    if (in) keyboard_.keysDown().keepOnly(heldKeys());
    event = eventOf(in ? Event::Type::FocusGained : Event::Type::FocusLost, x.window);
    return true;
}

bool X11EventReader::closeRequest(const XClientMessageEvent& x) const {
    // A close request is a protocols message with 32-bit data whose first item is the
    // delete-window atom; other protocol messages are not.
    return x.message_type == connection_.atoms().wmProtocols && x.format == 32 &&
           static_cast<Atom>(x.data.l[0]) == connection_.atoms().wmDeleteWindow;
}

// Events that only keep the backend's own records right.
bool X11EventReader::bookkeeping(XEvent& x) {
    if (connection_.noteScreenChange(x)) {
        // After a screen change, the windows follow the new screen and no program event is made.
        windows_.followScreen();
        return true;
    }
    switch (x.type) {
        case ConfigureNotify: windows_.noteConfigure(x.xconfigure); return true;
        case MapNotify: windows_.noteMap(x.xmap); return true;
        case VisibilityNotify: windows_.noteVisibility(x.xvisibility); return true;
        case ReparentNotify: windows_.noteReparent(x.xreparent); return true;
        case DestroyNotify: windows_.noteDestroy(x.xdestroywindow); return true;
        // A mapping change refreshes Xlib's keysym tables and concerns no window.
        case MappingNotify: XRefreshKeyboardMapping(&x.xmapping); return true;
        // Any other event is offered to the pacer and then to the clipboard. The first to claim it
        // ends the chain, and an event neither claims goes on to translation.
        default: return pacer_.note(x) || clipboard_.handle(x);
    }
}

}  // namespace display::x11
