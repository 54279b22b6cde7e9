#include "display/x11/X11MessageBox.h"

#include <X11/keysym.h>

namespace display::x11 {

namespace {

constexpr Color white = 0x00FFFFFF;
constexpr Color black = 0x00000000;
constexpr Color red = 0x000000FF;
constexpr Color face = 0x00C0C0C0;
constexpr Color shadow = 0x00808080;

bool isInput(int type) {
    return type == KeyPress || type == KeyRelease || type == ButtonPress || type == ButtonRelease ||
           type == MotionNotify;
}

// The box takes its own events, every input event (the other windows' are
// dropped) and the clipboard's requests, which must still be answered. All
// else stays queued, in order, for the program once the box is gone.
Bool isForTheBox(::Display*, XEvent* x, XPointer box) {
    return x->xany.window == *reinterpret_cast<Window*>(box) || isInput(x->type) || x->type == SelectionRequest ||
           x->type == SelectionClear;
}

std::vector<int> widthsOf(X11Text& text, const FontSpec& font, const std::vector<std::string_view>& lines) {
    std::vector<int> widths;
    for (std::string_view line : lines) widths.push_back(text.extent(font, line).width);
    return widths;
}

}  // namespace

X11MessageBox::X11MessageBox(Parts parts, std::string_view caption, std::string_view text)
    : parts_(parts),
      lines_(linesOf(text)),
      font_{"System", 13, true},
      layout_(widthsOf(parts.text, font_, lines_), parts.text.metrics(font_).height()) {
    const Rect bounds{(parts.connection.width() - layout_.client.width) / 2,
                      (parts.connection.height() - layout_.client.height) / 2, layout_.client.width,
                      layout_.client.height};
    box_ = parts.windows.overrideRedirectShown()
               ? createAboveCover(bounds, caption)
               : parts.windows.create(
                     WindowSpec{bounds, Frame::Dialog, true, std::string(caption), white, {.close = true}});
}

// A manager stacks every managed window below the override-redirect ones, so
// a box that must be seen over the saver's cover is one too. Borderless and
// not stay-on-top, it stays a top-level window even inside a host saver. The
// caption then shows nowhere, but still names the box to other programs.
Window X11MessageBox::createAboveCover(Rect bounds, std::string_view caption) {
    const Window box = parts_.windows.create(WindowSpec{bounds, Frame::Borderless, false, "", white, {}});
    parts_.windows.setCaption(box, caption);
    return box;
}

void X11MessageBox::run() {
    ::Display* display = parts_.connection.get();
    Window previousFocus = None;
    int revert = 0;
    XGetInputFocus(display, &previousFocus, &revert);
    previousGrab_ = parts_.pointer.grabbed();
    parts_.windows.show(box_);
    // A termination signal ends the box too: the program is ending, and takes
    // the signal once the box is gone.
    for (bool done = false; !done;) {
        XEvent x{};
        if (XCheckIfEvent(display, &x, isForTheBox, reinterpret_cast<XPointer>(&box_))) {
            done = handle(x);
        } else {
            done = !parts_.connection.waitForData(std::nullopt);
        }
    }
    parts_.destroy(box_);
    if (previousGrab_) parts_.pointer.grab(previousGrab_);
    if (parts_.windows.contains(previousFocus)) XSetInputFocus(display, previousFocus, RevertToParent, CurrentTime);
    XFlush(display);
}

bool X11MessageBox::handle(XEvent& x) {
    if (parts_.clipboard.handle(x)) return false;
    if (x.xany.window == box_) return handleOwn(x);
    dropInput(x);
    return false;
}

bool X11MessageBox::handleOwn(XEvent& x) {
    switch (x.type) {
        case Expose:
            if (x.xexpose.count == 0) paint();
            return false;
        case MapNotify: takeOver(); return false;
        case KeyPress:
        case KeyRelease: return keyDismisses(x.xkey);
        case ButtonPress:
            buttonDown_ = x.xbutton.button == Button1 && layout_.button.contains(Point{x.xbutton.x, x.xbutton.y});
            paintButton();
            return false;
        case ButtonRelease:
            if (x.xbutton.button != Button1 || !buttonDown_) return false;
            buttonDown_ = false;
            paintButton();
            return layout_.button.contains(Point{x.xbutton.x, x.xbutton.y});
        case ClientMessage:
            return x.xclient.message_type == parts_.connection.atoms().wmProtocols &&
                   static_cast<Atom>(x.xclient.data.l[0]) == parts_.connection.atoms().wmDeleteWindow;
        default: return false;
    }
}

// A key that was already down when the box appeared (the Enter that caused
// the error, still repeating) must not dismiss it unread.
bool X11MessageBox::keyDismisses(XKeyEvent& key) {
    if (key.type == KeyRelease) {
        parts_.keyboard.keysDown().release(key.keycode);
        return false;
    }
    if (parts_.keyboard.keysDown().press(key.keycode)) return false;
    const KeySym keysym = XLookupKeysym(&key, 0);
    return keysym == XK_Return || keysym == XK_KP_Enter || keysym == XK_space || keysym == XK_Escape;
}

// The program never sees this input, but which keys are down must stay true.
void X11MessageBox::dropInput(const XEvent& x) {
    if (x.type == KeyPress) parts_.keyboard.keysDown().press(x.xkey.keycode);
    if (x.type == KeyRelease) parts_.keyboard.keysDown().release(x.xkey.keycode);
}

// No manager may be running to give the box the focus, and a window of ours
// that holds all input would keep the keys from it.
void X11MessageBox::takeOver() {
    XSetInputFocus(parts_.connection.get(), box_, RevertToParent, CurrentTime);
    if (previousGrab_) parts_.pointer.grab(box_);
}

void X11MessageBox::paint() {
    paintIcon();
    for (std::size_t i = 0; i < lines_.size(); ++i) parts_.text.draw(box_, layout_.lines[i], lines_[i], font_, black);
    paintButton();
    XFlush(parts_.connection.get());
}

// The stop sign: a red disc with a white cross.
void X11MessageBox::paintIcon() {
    ::Display* display = parts_.connection.get();
    X11Colors& colors = parts_.connection.colors();
    const Rect& icon = layout_.icon;
    GC gc = XCreateGC(display, box_, 0, nullptr);
    XSetForeground(display, gc, colors.pixel(red));
    XFillArc(display, box_, gc, icon.x, icon.y, static_cast<unsigned>(icon.width), static_cast<unsigned>(icon.height),
             0, 360 * 64);
    XSetForeground(display, gc, colors.pixel(white));
    XSetLineAttributes(display, gc, 4, LineSolid, CapRound, JoinRound);
    const int inset = icon.width * 3 / 10;
    const int left = icon.x + inset;
    const int right = icon.x + icon.width - inset;
    const int top = icon.y + inset;
    const int bottom = icon.y + icon.height - inset;
    XDrawLine(display, box_, gc, left, top, right, bottom);
    XDrawLine(display, box_, gc, right, top, left, bottom);
    XFreeGC(display, gc);
}

// A raised grey button with a black frame; pressed, its light and shadow swap.
void X11MessageBox::paintButton() {
    X11Painter& painter = parts_.painter;
    const Rect& b = layout_.button;
    const int right = b.x + b.width - 1;
    const int bottom = b.y + b.height - 1;
    painter.fill(box_, b, black);
    painter.fill(box_, Rect{b.x + 1, b.y + 1, b.width - 2, b.height - 2}, face);
    const Color light = buttonDown_ ? shadow : white;
    const Color dark = buttonDown_ ? face : shadow;
    painter.line(box_, Point{b.x + 1, b.y + 1}, Point{right, b.y + 1}, light);
    painter.line(box_, Point{b.x + 1, b.y + 1}, Point{b.x + 1, bottom}, light);
    painter.line(box_, Point{b.x + 1, bottom - 1}, Point{right, bottom - 1}, dark);
    painter.line(box_, Point{right - 1, b.y + 1}, Point{right - 1, bottom}, dark);
    const Size label = parts_.text.extent(font_, "OK");
    const int shift = buttonDown_ ? 1 : 0;
    parts_.text.draw(box_,
                     Point{b.x + (b.width - label.width) / 2 + shift, b.y + (b.height - label.height) / 2 + shift},
                     "OK", font_, black);
    XFlush(parts_.connection.get());
}

}  // namespace display::x11
