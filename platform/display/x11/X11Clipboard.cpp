#include "display/x11/X11Clipboard.h"

#include <X11/Xatom.h>

#include <iterator>
#include <utility>

#include "display/Clock.h"
#include "display/Latin1.h"
#include "display/x11/X11Tunables.h"

namespace display::x11 {

namespace {

struct Awaited {
    Window window;
    Atom target;
};

Bool isReplyFor(::Display*, XEvent* event, XPointer awaited) {
    const auto* wanted = reinterpret_cast<Awaited*>(awaited);
    return event->type == SelectionNotify && event->xselection.requestor == wanted->window &&
           event->xselection.target == wanted->target;
}

}  // namespace

X11Clipboard::X11Clipboard(X11Connection& connection)
    : connection_(connection),
      window_(XCreateSimpleWindow(connection.get(), connection.root(), -1, -1, 1, 1, 0, 0, 0)) {}

X11Clipboard::~X11Clipboard() { XDestroyWindow(connection_.get(), window_); }

// What we own is answered from memory: asking ourselves through the server
// would wait for a reply that only this thread could send. Otherwise the
// forms of text are asked for in order of preference; an owner refuses a form
// it does not have at once, and one that does not answer at all within the
// time limit is not asked again.
std::optional<std::string> X11Clipboard::text() {
    const X11Atoms& atoms = connection_.atoms();
    if (owner_ && XGetSelectionOwner(connection_.get(), atoms.clipboard) == window_) return owned_;
    const std::int64_t deadline = monotonicNanos() + tunables::clipboardReplyNanos;
    for (Atom target : {atoms.utf8String, Atom{XA_STRING}, atoms.text}) {
        XDeleteProperty(connection_.get(), window_, atoms.transfer);
        XConvertSelection(connection_.get(), atoms.clipboard, target, atoms.transfer, window_, CurrentTime);
        XEvent reply{};
        if (!waitForReply(target, deadline, reply)) return {};
        if (reply.xselection.property == None) continue;
        Transfer transfer = takeTransfer();
        if (transfer.tooLong) return std::nullopt;
        if (transfer.text) return std::move(transfer.text);
    }
    return std::string();
}

// Other events that arrive meanwhile stay queued, in order, for pollEvent. A
// termination signal gives up the wait: the program is ending.
bool X11Clipboard::waitForReply(Atom target, std::int64_t deadlineNanos, XEvent& reply) {
    Awaited awaited{window_, target};
    while (!XCheckIfEvent(connection_.get(), &reply, isReplyFor, reinterpret_cast<XPointer>(&awaited))) {
        if (monotonicNanos() >= deadlineNanos || !connection_.waitForData(deadlineNanos)) return false;
    }
    return true;
}

// Only the first bytes up to the limit are read: a longer value is too long,
// as is one too big for one property, which comes in INCR pieces. Forms
// that are not text (an image) or that only the owner's locale could read
// count as no text.
X11Clipboard::Transfer X11Clipboard::takeTransfer() {
    const X11Atoms& atoms = connection_.atoms();
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(connection_.get(), window_, atoms.transfer, 0, tunables::clipboardLimitBytes / 4, True,
                       AnyPropertyType, &type, &format, &count, &after, &data);
    Transfer transfer;
    transfer.tooLong = after > 0 || type == atoms.incr;
    if (data && format == 8 && !transfer.tooLong) {
        const std::string_view bytes(reinterpret_cast<const char*>(data), count);
        if (type == atoms.utf8String) transfer.text = std::string(bytes);
        else if (type == XA_STRING) transfer.text = latin1ToUtf8(bytes);
    }
    if (data) XFree(data);
    // The server deletes only a property that was read to its end.
    if (after > 0) XDeleteProperty(connection_.get(), window_, atoms.transfer);
    return transfer;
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
// for a target we cannot give. TEXT goes as Latin-1 where the text allows, as
// the oldest requestors read it, and as UTF-8 otherwise; STRING only where it
// can carry every character.
Atom X11Clipboard::provide(const XSelectionRequestEvent& request, Atom property) {
    const X11Atoms& atoms = connection_.atoms();
    if (!owner_ || request.selection != atoms.clipboard) return None;
    if (request.target == atoms.targets) {
        const Atom offered[] = {atoms.targets, atoms.utf8String, XA_STRING, atoms.text};
        XChangeProperty(connection_.get(), request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), static_cast<int>(std::size(offered)));
        return property;
    }
    const std::optional<std::string> latin1 = utf8ToLatin1(owned_);
    if (request.target == atoms.utf8String || (request.target == atoms.text && !latin1)) {
        store(request.requestor, property, atoms.utf8String, owned_);
        return property;
    }
    if ((request.target == XA_STRING || request.target == atoms.text) && latin1) {
        store(request.requestor, property, XA_STRING, *latin1);
        return property;
    }
    return None;
}

void X11Clipboard::store(Window requestor, Atom property, Atom type, std::string_view bytes) {
    XChangeProperty(connection_.get(), requestor, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
}

}  // namespace display::x11
