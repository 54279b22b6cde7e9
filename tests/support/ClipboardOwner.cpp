/*
 * Plays a separate X client that owns the CLIPBOARD selection. It opens a connection of its own,
 * claims the selection for a 1x1 window and syncs, so ownership is in place before the constructor
 * returns; only then does it start a thread that serves requests. The thread drains queued events
 * and waits on the connection in 10 ms polls until the destructor sets `stop_` and joins it; only
 * after that does the destructor destroy the window and close the connection. Each request's
 * target name is recorded under `mutex_` for `asked`. Then the reply is sent: TARGETS gets the
 * list of offered atoms, a target matching a form gets that form's bytes, and anything else is
 * refused.
 */
#include "support/ClipboardOwner.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <stdexcept>

ClipboardOwner::ClipboardOwner(std::vector<Form> forms) : display_(XOpenDisplay(nullptr)), forms_(std::move(forms)) {
    if (!display_) throw std::runtime_error("no X server for the clipboard's owner");
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display_, XInternAtom(display_, "CLIPBOARD", False), window_, CurrentTime);
    XSync(display_, False);
    thread_ = std::thread([this] { serve(); });
}

ClipboardOwner::~ClipboardOwner() {
    // The thread must stop before the window and connection it uses are destroyed. The 10 ms poll
    // timeout bounds how long it takes to see `stop_`.
    stop_ = true;
    thread_.join();
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
}

std::vector<std::string> ClipboardOwner::asked() {
    std::lock_guard lock(mutex_);
    return asked_;
}

void ClipboardOwner::serve() {
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    while (!stop_) {
        // Xlib may already have read events into its own queue, where poll on the socket would not
        // see them, so the queue is emptied before each wait.
        while (XPending(display_) > 0) {
            XEvent event{};
            XNextEvent(display_, &event);
            if (event.type == SelectionRequest) answer(event.xselectionrequest);
        }
        poll(&connection, 1, 10);
    }
}

void ClipboardOwner::answer(const XSelectionRequestEvent& request) {
    // An atom without a name is recorded as an empty target.
    char* name = XGetAtomName(display_, request.target);
    const std::string target = name ? name : "";
    if (name) XFree(name);
    {
        std::lock_guard lock(mutex_);
        asked_.push_back(target);
    }
    // Zeroed, the reply's property is None unless a branch below sets it, which tells the
    // requestor the target was refused.
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    if (target == "TARGETS") {
        std::vector<Atom> offered{XInternAtom(display_, "TARGETS", False)};
        for (const Form& form : forms_) offered.push_back(XInternAtom(display_, form.target.c_str(), False));
        // Format 32 with an array of Atom values is the form X expects for a TARGETS answer;
        // TARGETS itself is listed first.
        XChangeProperty(display_, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered.data()), static_cast<int>(offered.size()));
        reply.xselection.property = request.property;
    }
    for (const Form& form : forms_) {
        if (form.target != target) continue;
        // Each form's bytes go to the property the requestor named, as 8-bit data of the form's
        // type.
        XChangeProperty(display_, request.requestor, request.property, XInternAtom(display_, form.type.c_str(), False),
                        8, PropModeReplace, reinterpret_cast<const unsigned char*>(form.bytes.data()),
                        static_cast<int>(form.bytes.size()));
        reply.xselection.property = request.property;
    }
    XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
    XFlush(display_);
}
