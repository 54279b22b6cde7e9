#include "display/x11/X11Clipboard.h"

#include <X11/Xatom.h>

#include <climits>

#include "display/Clock.h"

namespace display::x11 {

namespace {

constexpr std::int64_t replyTimeoutNanos = 1'000'000'000;

struct Awaited {
    Window window;
};

Bool isReplyFor(::Display*, XEvent* event, XPointer awaited) {
    return event->type == SelectionNotify && event->xselection.requestor == reinterpret_cast<Awaited*>(awaited)->window;
}

}  // namespace

X11Clipboard::X11Clipboard(X11Connection& connection)
    : connection_(connection),
      window_(XCreateSimpleWindow(connection.get(), connection.root(), -1, -1, 1, 1, 0, 0, 0)) {}

X11Clipboard::~X11Clipboard() { XDestroyWindow(connection_.get(), window_); }

// What we own is answered from memory: asking ourselves through the server
// would wait for a reply that only this thread could send.
std::string X11Clipboard::text() {
    const X11Atoms& atoms = connection_.atoms();
    if (owner_ && XGetSelectionOwner(connection_.get(), atoms.clipboard) == window_) return owned_;
    XDeleteProperty(connection_.get(), window_, atoms.transfer);
    XConvertSelection(connection_.get(), atoms.clipboard, atoms.utf8String, atoms.transfer, window_, CurrentTime);
    XEvent reply{};
    if (!waitForReply(reply) || reply.xselection.property == None) return {};
    return takeTransfer();
}

// Other events that arrive meanwhile stay queued, in order, for pollEvent. A
// termination signal gives up the wait: the program is ending.
bool X11Clipboard::waitForReply(XEvent& reply) {
    Awaited awaited{window_};
    const std::int64_t deadline = monotonicNanos() + replyTimeoutNanos;
    while (!XCheckIfEvent(connection_.get(), &reply, isReplyFor, reinterpret_cast<XPointer>(&awaited))) {
        if (monotonicNanos() >= deadline || !connection_.waitForData(deadline)) return false;
    }
    return true;
}

// A value too big for one property comes in INCR pieces; text typed into a
// number field never is, so such a transfer counts as no text.
std::string X11Clipboard::takeTransfer() {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(connection_.get(), window_, connection_.atoms().transfer, 0, LONG_MAX / 4, True, AnyPropertyType,
                       &type, &format, &count, &after, &data);
    std::string text;
    if (data && format == 8 && type == connection_.atoms().utf8String) {
        text.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data) XFree(data);
    return text;
}

void X11Clipboard::setText(std::string_view utf8) {
    owned_ = utf8;
    XSetSelectionOwner(connection_.get(), connection_.atoms().clipboard, window_, CurrentTime);
    owner_ = XGetSelectionOwner(connection_.get(), connection_.atoms().clipboard) == window_;
}

bool X11Clipboard::handle(const XEvent& event) {
    switch (event.type) {
        case SelectionRequest: answer(event.xselectionrequest); return true;
        case SelectionClear:
            owner_ = false;
            owned_.clear();
            return true;
        case SelectionNotify:  // a reply that came after we stopped waiting
            return true;
        default: return false;
    }
}

void X11Clipboard::answer(const XSelectionRequestEvent& request) {
    // Clients older than ICCCM 2 name no property; the target's name is used then.
    const Atom property = request.property != None ? request.property : request.target;
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = provide(request, property);
    reply.xselection.time = request.time;
    XSendEvent(connection_.get(), request.requestor, False, NoEventMask, &reply);
}

// Stores what was asked for on the requestor and returns the property, or None
// for a target we cannot give.
Atom X11Clipboard::provide(const XSelectionRequestEvent& request, Atom property) {
    const X11Atoms& atoms = connection_.atoms();
    if (!owner_ || request.selection != atoms.clipboard) return None;
    if (request.target == atoms.targets) {
        const Atom offered[] = {atoms.targets, atoms.utf8String};
        XChangeProperty(connection_.get(), request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), 2);
        return property;
    }
    if (request.target == atoms.utf8String) {
        XChangeProperty(connection_.get(), request.requestor, property, atoms.utf8String, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(owned_.data()), static_cast<int>(owned_.size()));
        return property;
    }
    return None;
}

}  // namespace display::x11
