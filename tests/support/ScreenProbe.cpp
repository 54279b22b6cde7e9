/*
 * Wraps one Xlib connection, opened on construction and closed on destruction. Tests use it to
 * read back pixels from the root window, fake pointer, key and button input through XTest, read
 * window properties and send close requests. Every input call ends with sync, so the server has
 * processed the faked event by the time the call returns. colors also resolves each pixel through
 * the default colormap, where pixels returns raw values.
 */
#include "support/ScreenProbe.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <climits>
#include <stdexcept>

#include "support/XWindowTree.h"

ScreenProbe::ScreenProbe(const std::string& name) : display_(XOpenDisplay(name.empty() ? nullptr : name.c_str())) {
    if (!display_) throw std::runtime_error("no X server: run the tests under scripts/with-xvfb.sh");
}

ScreenProbe::~ScreenProbe() { XCloseDisplay(display_); }

std::vector<unsigned long> ScreenProbe::pixels(display::Rect area) const {
    XImage* image = XGetImage(display_, root(), area.x, area.y, static_cast<unsigned>(area.width),
                              static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    std::vector<unsigned long> result;
    for (int y = 0; y < area.height; ++y) {
        // The 0xFFFFFF mask keeps the low 24 bits, the colour channels, and drops anything above
        // them.
        for (int x = 0; x < area.width; ++x) result.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    }
    XDestroyImage(image);
    return result;
}

unsigned long ScreenProbe::pixel(int x, int y) const { return pixels({x, y, 1, 1}).front(); }

std::vector<display::Color> ScreenProbe::colors(display::Rect area) const {
    XImage* image = XGetImage(display_, root(), area.x, area.y, static_cast<unsigned>(area.width),
                              static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    std::vector<XColor> cells;
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            XColor cell{};
            cell.pixel = XGetPixel(image, x, y);
            cells.push_back(cell);
        }
    }
    XDestroyImage(image);
    XQueryColors(display_, DefaultColormap(display_, DefaultScreen(display_)), cells.data(),
                 static_cast<int>(cells.size()));
    std::vector<display::Color> result;
    for (const XColor& c : cells) {
        // The colormap gives 16-bit channels; shifting each right by 8 keeps the high byte, with
        // red in the low byte. For example, red 0xFFFF, green 0x8000 and blue 0 give 0x0080FF.
        result.push_back(display::Color{c.red} >> 8 | (display::Color{c.green} >> 8) << 8 |
                         (display::Color{c.blue} >> 8) << 16);
    }
    return result;
}

unsigned long ScreenProbe::rgb(display::Color color) {
    // Swaps the red and blue bytes, so 0x00BBGGRR becomes 0x00RRGGBB; red, 0x0000FF, becomes
    // 0xFF0000.
    return (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}

void ScreenProbe::movePointer(int x, int y) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    sync();
}

void ScreenProbe::key(KeySym keysym, bool press) {
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), press, CurrentTime);
    sync();
}

void ScreenProbe::button(unsigned button, bool press) {
    XTestFakeButtonEvent(display_, button, press, CurrentTime);
    sync();
}

void ScreenProbe::sync() { XSync(display_, False); }

std::optional<std::vector<unsigned char>> ScreenProbe::property(Window window, const char* name, Atom& type) const {
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Asks for the whole property without deleting it; the length is counted in 32-bit units.
    if (XGetWindowProperty(display_, window, atom(name), 0, LONG_MAX / 4, False, AnyPropertyType, &type, &format,
                           &count, &after, &data) != Success ||
        !data) {
        return std::nullopt;
    }
    // Xlib hands back 32-bit items as longs, so under format 32 each item takes sizeof(long)
    // bytes, which is 8 on a 64-bit build.
    const std::size_t unit = format == 8 ? 1 : format == 16 ? sizeof(short) : sizeof(long);
    std::vector<unsigned char> bytes(data, data + count * unit);
    XFree(data);
    return bytes;
}

Atom ScreenProbe::atom(const char* name) const { return XInternAtom(display_, name, False); }

std::optional<Window> ScreenProbe::findWindow(const std::string& caption) const {
    for (const ShownWindow& window : ShownChildren(display_, root())) {
        Atom type = None;
        auto name = property(window.id, "_NET_WM_NAME", type);
        // Compares the raw property bytes with the caption, so only an exact byte-for-byte match
        // counts.
        if (name && std::string(name->begin(), name->end()) == caption) return window.id;
    }
    return std::nullopt;
}

void ScreenProbe::sendDeleteWindow(Window window) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = atom("WM_PROTOCOLS");
    message.xclient.format = 32;
    // The WM_DELETE_WINDOW atom goes in the first data slot, as the WM_PROTOCOLS convention asks;
    // the event goes to the window itself with no event mask.
    message.xclient.data.l[0] = static_cast<long>(atom("WM_DELETE_WINDOW"));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &message);
    sync();
}

void ScreenProbe::tap(KeySym keysym) {
    key(keysym, true);
    key(keysym, false);
}

bool ScreenProbe::inputIsFree() {
    // A grab succeeds only if no other client holds that device. Both grabs are released straight
    // after, whichever of them succeeded.
    const bool pointer = XGrabPointer(display_, root(), False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                                      None, CurrentTime) == GrabSuccess;
    const bool keyboard =
        XGrabKeyboard(display_, root(), False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    XUngrabPointer(display_, CurrentTime);
    XUngrabKeyboard(display_, CurrentTime);
    sync();
    return pointer && keyboard;
}

std::string ScreenProbe::caption(Window window) const {
    Atom type = None;
    // _NET_WM_NAME wins whenever it exists, even if it is empty; WM_NAME is read only when it is
    // absent.
    if (auto name = property(window, "_NET_WM_NAME", type)) return std::string(name->begin(), name->end());
    XTextProperty text{};
    std::string caption;
    if (XGetWMName(display_, window, &text) && text.value) {
        caption.assign(reinterpret_cast<const char*>(text.value), text.nitems);
        XFree(text.value);
    }
    return caption;
}
