#include "display/x11/X11Pointer.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "display/Clock.h"
#include "display/x11/X11Tunables.h"

namespace display::x11 {

namespace {

constexpr unsigned pointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

// A cursor with no visible pixel: defining it on a window hides the pointer
// there without needing any extension.
Cursor createBlankCursor(X11Connection& connection) {
    const char bits[1] = {0};
    Pixmap empty = XCreateBitmapFromData(connection.get(), connection.root(), bits, 1, 1);
    XColor black{};
    Cursor cursor = XCreatePixmapCursor(connection.get(), empty, empty, &black, &black, 0, 0);
    XFreePixmap(connection.get(), empty);
    return cursor;
}

void pause(long nanos) {
    const timespec delay{0, nanos};
    nanosleep(&delay, nullptr);
}

// Keys typed while the cover is up must never reach a window hidden under
// it, so a cover without the keyboard does not stay.
[[noreturn]] void endWithoutKeyboard(const std::string& programName) {
    std::fprintf(stderr,
                 "%s: another program holds the keyboard, so keys typed would reach windows hidden under the "
                 "saver; ending\n",
                 programName.c_str());
    _exit(1);
}

}  // namespace

X11Pointer::X11Pointer(X11Connection& connection, X11Windows& windows)
    : connection_(connection), windows_(windows), blank_(createBlankCursor(connection)) {}

X11Pointer::~X11Pointer() { XFreeCursor(connection_.get(), blank_); }

Point X11Pointer::position() {
    Window root = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned state = 0;
    XQueryPointer(connection_.get(), connection_.root(), &root, &child, &rootX, &rootY, &x, &y, &state);
    return Point{rootX, rootY};
}

void X11Pointer::setHidden(bool hidden) {
    hidden_ = hidden;
    windows_.setCursor(cursor());
    if (grabbed_) XChangeActivePointerGrab(connection_.get(), pointerEvents, cursor(), CurrentTime);
}

// Another client (a menu that is open, the desktop's own grab) may hold the
// input for a moment, and a window that was just mapped may not be viewable
// yet; both pass quickly, so the grab is tried again for a while. Without the
// pointer the saver still sees it move over the cover; without the keyboard
// the program ends. Inside a host saver the host holds the input and ends us
// when it is used.
void X11Pointer::grab(Window window) {
    if (windows_.hosted(window)) return;
    ::Display* display = connection_.get();
    bool keyboard = false;
    bool pointer = false;
    const std::int64_t deadline = monotonicNanos() + tunables::grabPatienceNanos;
    for (bool first = true; !(keyboard && pointer) && (first || monotonicNanos() < deadline); first = false) {
        if (!first) pause(5'000'000);
        keyboard =
            keyboard || XGrabKeyboard(display, window, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
        pointer = pointer || XGrabPointer(display, window, False, pointerEvents, GrabModeAsync, GrabModeAsync, None,
                                          cursor(), CurrentTime) == GrabSuccess;
    }
    if (!keyboard) endWithoutKeyboard(connection_.identity().name);
    grabbed_ = window;
}

void X11Pointer::release() {
    XUngrabKeyboard(connection_.get(), CurrentTime);
    XUngrabPointer(connection_.get(), CurrentTime);
    grabbed_ = None;
}

void X11Pointer::forget(Window window) {
    if (grabbed_ == window) grabbed_ = None;
}

}  // namespace display::x11
