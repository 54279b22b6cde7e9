/*
 * Puts the display interface on an X server by handing each call to one of nine parts that share
 * one connection. Line drawing goes through the pacer, which holds lines back. Fills, text and
 * images are bracketed by the pacer's beforeOther and afterOther, so held lines reach the server
 * first and the pacer's record of the window's pixels stays right. Creating, destroying and
 * placing a window are also reported to the pacer. The public entry point builds one such object
 * and returns it as a std::unique_ptr.
 */
#include "display/x11/X11Display.h"

#include "display/Clock.h"
#include "display/x11/PrimaryMonitor.h"
#include "display/x11/ResourceDpi.h"
#include "display/x11/X11Clipboard.h"
#include "display/x11/X11Connection.h"
#include "display/x11/X11EventReader.h"
#include "display/x11/X11FramePacer.h"
#include "display/x11/X11Keyboard.h"
#include "display/x11/X11Painter.h"
#include "display/x11/X11Pointer.h"
#include "display/x11/X11Text.h"
#include "display/x11/X11Windows.h"

namespace display {

namespace {

using namespace x11;

// WindowId carries the X window id unchanged, so turning it back into a Window is a plain cast.
Window xWindow(WindowId window) { return static_cast<Window>(window); }

// The display interface on an X server: each call goes to the part that does that job.
class X11Display final : public Display {
public:
    // The members are built in their declaration order, which this list follows: the connection
    // comes first because every part takes it, and the event reader comes last because it keeps
    // references to windows, keyboard, clipboard and pacer.
    X11Display(const ProgramIdentity& identity, const std::string& hostWindow)
        : connection_(identity),
          windows_(connection_, hostWindow),
          painter_(connection_),
          pacer_(connection_, painter_, windows_),
          text_(connection_),
          pointer_(connection_, windows_),
          keyboard_(connection_),
          clipboard_(connection_),
          events_(connection_, windows_, keyboard_, clipboard_, pacer_) {}

    WindowId createWindow(const WindowSpec& wanted) override {
        const Window window = windows_.create(wanted);
        // The pacer starts its record of the window as its background colour, so a later fill of
        // the whole window in that colour can be recognised.
        pacer_.created(window, wanted.background);
        return static_cast<WindowId>(window);
    }
    // The pacer, text and pointer drop their records of the window before the server window is
    // destroyed, so lines still held back for it are discarded rather than drawn.
    void destroyWindow(WindowId window) override {
        pacer_.destroyed(xWindow(window));
        text_.forget(xWindow(window));
        pointer_.forget(xWindow(window));
        windows_.destroy(xWindow(window));
    }
    void showWindow(WindowId window) override {
        windows_.show(xWindow(window));
        // Placing the window lets the pacer forget a measured refresh interval when the server
        // gives no word of frames shown, so the interval is measured again on the monitor the
        // window is now on.
        pacer_.placed(xWindow(window));
    }
    void hideWindow(WindowId window) override { windows_.hide(xWindow(window)); }
    void moveWindow(WindowId window, Rect bounds) override {
        windows_.move(xWindow(window), bounds);
        pacer_.placed(xWindow(window));
    }
    void maximizeWindow(WindowId window) override {
        windows_.maximize(xWindow(window));
        pacer_.placed(xWindow(window));
    }
    Rect windowBounds(WindowId window) override { return windows_.bounds(xWindow(window)); }
    void focusWindow(WindowId window) override { windows_.focus(xWindow(window)); }
    Size screenSize() override { return Size{connection_.width(), connection_.height()}; }
    Rect primaryMonitor() override { return x11::primaryMonitor(connection_); }
    int pixelsPerInch() override { return x11::resourceDpi(connection_.get()); }
    FrameExtents frameExtents(WindowId window) override { return windows_.frameExtents(xWindow(window)); }
    void setIcon(const Image& icon) override { windows_.setIcon(icon); }
    void setApplicationTitle(std::string_view utf8) override { windows_.setTitle(utf8); }

    void drawLine(WindowId window, Point from, Point to, Color color) override {
        // Nothing is drawn here: the pacer records the line and sends it with the next due frame,
        // or draws it at once for a window it has no record of.
        pacer_.line(xWindow(window), from, to, color);
    }
    void fillRect(WindowId window, Rect area, Color color) override {
        pacer_.beforeOther(xWindow(window));
        painter_.fill(xWindow(window), area, color);
        // The fill's area and colour let the pacer treat a whole-window fill in the background
        // colour as a known picture; any other fill makes its record inexact.
        pacer_.afterOther(xWindow(window), area, color);
    }
    void drawText(WindowId window, Point topLeft, std::string_view utf8, const FontSpec& font, Color color) override {
        pacer_.beforeOther(xWindow(window));
        text_.draw(xWindow(window), topLeft, utf8, font, color);
        // No area is passed, so the pacer counts text as drawing whose pixels it cannot track.
        pacer_.afterOther(xWindow(window));
    }
    Size textExtent(const FontSpec& font, std::string_view utf8) override { return text_.extent(font, utf8); }
    FontMetrics fontMetrics(const FontSpec& font) override { return text_.metrics(font); }
    void drawImage(WindowId window, Point to, const Image& image, Rect source,
                   std::optional<Color> transparent) override {
        pacer_.beforeOther(xWindow(window));
        painter_.image(xWindow(window), to, image, source, transparent);
        pacer_.afterOther(xWindow(window));
    }
    // Frames that are due go out, and then the connection is flushed.
    void flush() override { pacer_.flush(); }

    std::optional<Point> cursorPos() override { return pointer_.position(); }
    void setCursorHidden(bool hidden) override { pointer_.setHidden(hidden); }
    void grabInput(WindowId window) override { pointer_.grab(xWindow(window)); }
    void releaseInput() override { pointer_.release(); }

    // A text too long to paste is refused audibly, not silently.
    std::string clipboardText() override {
        std::optional<std::string> text = clipboard_.text();
        if (!text) beep();
        // When the clipboard gives nothing, the caller receives an empty string after the bell.
        return text ? std::move(*text) : std::string();
    }
    void setClipboardText(std::string_view utf8) override { clipboard_.setText(utf8); }
    // A percent of 0 rings the bell at the server's base volume.
    void beep() override { XBell(connection_.get(), 0); }

    std::uint64_t monotonicMicros() override { return display::monotonicMicros(); }
    std::int64_t wallClockMillis() override { return display::wallClockMillis(); }

    // Returns false once the queue is empty; it never blocks.
    bool pollEvent(Event& event) override { return events_.next(event); }
    // A wait ends a burst of drawing; it ends early, without an event, when
    // lines held back fall due.
    void waitForEvent(std::optional<std::uint64_t> deadlineMicros) override {
        // Flushing first sends whatever is due before the program sleeps.
        pacer_.flush();
        const std::optional<std::uint64_t> frame = pacer_.deadline();
        // The earlier deadline wins. With a caller deadline of 5000 µs and held lines due at 3000
        // µs, the wait ends at 3000 µs. With no caller deadline, the pacer's deadline is used
        // alone.
        if (frame && (!deadlineMicros || *frame < *deadlineMicros)) deadlineMicros = frame;
        connection_.waitForEvent(deadlineMicros);
    }
    std::optional<std::uint64_t> nextFrameMicros() override { return pacer_.nextFrame(); }

private:
    // Each part declared below keeps references to parts declared above it, so this order is also
    // the construction order.
    X11Connection connection_;
    X11Windows windows_;
    X11Painter painter_;
    X11FramePacer pacer_;
    X11Text text_;
    X11Pointer pointer_;
    X11Keyboard keyboard_;
    X11Clipboard clipboard_;
    X11EventReader events_;
};

}  // namespace

std::unique_ptr<Display> openX11Display(const ProgramIdentity& identity, const std::string& hostWindow) {
    return std::make_unique<X11Display>(identity, hostWindow);
}

}  // namespace display
