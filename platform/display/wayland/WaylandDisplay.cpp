/*
 * Implements the Display interface on Wayland by forwarding each call to a component built on one
 * shared WaylandConnection. Members are built in declaration order: the connection, then text,
 * windows, seat, event reader, painter, clipboard and activation. The lambdas passed to windows_
 * and input_ push events into events_, which is built after them. They only run while events are
 * dispatched, and the first dispatch is the roundtrip in the constructor body, once every member
 * exists. Events from the windows and the seat queue in events_, where pollEvent takes them.
 */
#include "display/wayland/WaylandDisplay.h"

#include "display/Clock.h"
#include "display/text/RasterText.h"
#include "display/wayland/OutputLayout.h"
#include "display/wayland/WaylandActivation.h"
#include "display/wayland/WaylandClipboard.h"
#include "display/wayland/WaylandConnection.h"
#include "display/wayland/WaylandEventReader.h"
#include "display/wayland/WaylandPainter.h"
#include "display/wayland/WaylandSeat.h"
#include "display/wayland/WaylandWindows.h"

namespace display {

namespace {

using namespace wayland;

// The display interface on a Wayland compositor: each call goes to the part
// that does that job. There is no global pointer position and no placing of
// windows; the program draws its own pixels.
class WaylandDisplay final : public Display {
public:
    // The initializers run in member order, not in the order written here, so connection_ comes
    // before every part that uses it.
    explicit WaylandDisplay(const ProgramIdentity& identity)
        : connection_(identity),
          windows_(
              connection_, [this](const Event& e) { events_.push(e); },
              [this](PixelRows rows, Rect area, std::string_view title, Color color, int scale) {
                  // text_ is declared before windows_, so the caption painter's text renderer
                  // already exists when windows_ is built.
                  writeCaptionTitle(text_, rows, area, title, color, scale);
              }),
          input_(
              connection_, [this](wl_surface* s) { return windows_.locate(s); },
              [this](const Event& e) { events_.push(e); },
              [this](WindowId window, Point at, std::uint32_t serial) { windows_.pressFrame(window, at, serial); }),
          events_(connection_, windows_, input_) {
        // Set only after construction, so output events seen during the connection's own
        // roundtrips do not reach windows_.
        connection_.onOutputsChanged = [this] { windows_.outputsChanged(); };
        // Runs after all members exist, so the events it dispatches reach a complete object.
        connection_.roundtrip();  // the seat's devices and the keymap
    }

    WindowId createWindow(const WindowSpec& spec) override { return windows_.create(spec); }
    void destroyWindow(WindowId window) override { windows_.destroy(window); }
    void showWindow(WindowId window) override { windows_.show(window); }
    void hideWindow(WindowId window) override { windows_.hide(window); }
    void moveWindow(WindowId window, Rect bounds) override { windows_.move(window, bounds); }
    // A cover fills its outputs from the start; other windows keep their size.
    void maximizeWindow(WindowId) override {}
    Rect windowBounds(WindowId window) override { return windows_.bounds(window); }
    void focusWindow(WindowId window) override {
        // Asks for activation from the window holding the keyboard, using the serial of the latest
        // input event.
        activation_.activate(window, input_.keyboardWindow(), input_.inputSerial());
    }
    // Both values are worked out from the connection's current output list.
    Size screenSize() override { return screenSizeOf(connection_.outputs()); }
    Rect primaryMonitor() override { return primaryOutputOf(connection_.outputs()); }
    FrameExtents frameExtents(WindowId window) override { return windows_.frameExtents(window); }
    void setIcon(const Image&) override {}
    void setApplicationTitle(std::string_view utf8) override { windows_.setTitle(utf8); }

    void drawLine(WindowId window, Point from, Point to, Color color) override {
        painter_.line(window, from, to, color);
    }
    void fillRect(WindowId window, Rect area, Color color) override { painter_.fill(window, area, color); }
    void drawText(WindowId window, Point topLeft, std::string_view utf8, const FontSpec& font, Color color) override {
        painter_.text(window, topLeft, utf8, font, color);
    }
    Size textExtent(const FontSpec& font, std::string_view utf8) override { return text_.extent(font, utf8); }
    FontMetrics fontMetrics(const FontSpec& font) override { return text_.metrics(font); }
    void drawImage(WindowId window, Point to, const Image& image, Rect source,
                   std::optional<Color> transparent) override {
        painter_.image(window, to, image, source, transparent);
    }
    // The windows present their drawing first, then the queued requests are sent to the
    // compositor.
    void flush() override {
        windows_.present();
        connection_.flush();
    }

    std::optional<Point> cursorPos() override { return input_.position(); }
    void setCursorHidden(bool hidden) override { input_.setCursorHidden(hidden); }
    // A cover takes the keyboard and lies under the pointer everywhere already.
    void grabInput(WindowId) override {}
    void releaseInput() override {}

    std::string clipboardText() override { return clipboard_.text(); }
    // setText needs the serial of an input event, so the seat's latest one is passed.
    void setClipboardText(std::string_view utf8) override { clipboard_.setText(utf8, input_.inputSerial()); }
    // Where the compositor has no bell there is no beep.
    void beep() override {
        // The bell is rung for the surface of the window that holds the keyboard.
        if (xdg_system_bell_v1* bell = connection_.bell())
            xdg_system_bell_v1_ring(bell, windows_.surfaceOf(input_.keyboardWindow()));
    }
    // The compositor scales by whole points rather than by a resolution.
    int pixelsPerInch() override { return 96 * windows_.toplevelScale(); }

    std::uint64_t monotonicMicros() override { return display::monotonicMicros(); }
    std::int64_t wallClockMillis() override { return display::wallClockMillis(); }

    // Returns events already queued by the windows and the seat; waitForEvent fills the queue.
    bool pollEvent(Event& event) override { return events_.next(event); }
    void waitForEvent(std::optional<std::uint64_t> deadlineMicros) override { events_.wait(deadlineMicros); }
    std::optional<std::uint64_t> nextFrameMicros() override { return windows_.nextFrame(); }

private:
    // Declared first, so it is built first and destroyed last, after every part that holds a
    // reference to it.
    WaylandConnection connection_;
    text::RasterText text_;
    WaylandWindows windows_;
    WaylandSeat input_;
    WaylandEventReader events_;
    // These default initializers run after events_, so the painter, clipboard and activation can
    // use the parts declared above them.
    WaylandPainter painter_{windows_, text_};
    WaylandClipboard clipboard_{connection_};
    WaylandActivation activation_{connection_, [this](WindowId window) { return windows_.surfaceOf(window); }};
};

}  // namespace

// Throws std::runtime_error, from WaylandConnection, when the compositor cannot be reached or
// lacks a required interface.
std::unique_ptr<Display> openWaylandDisplay(const ProgramIdentity& identity) {
    return std::make_unique<WaylandDisplay>(identity);
}

}  // namespace display
