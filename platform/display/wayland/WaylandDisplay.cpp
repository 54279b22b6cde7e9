#include "display/wayland/WaylandDisplay.h"

#include <algorithm>
#include <deque>

#include "display/Clock.h"
#include "display/text/RasterText.h"
#include "display/wayland/WaylandActivation.h"
#include "display/wayland/WaylandClipboard.h"
#include "display/wayland/WaylandConnection.h"
#include "display/wayland/WaylandInput.h"
#include "display/wayland/WaylandWindows.h"

namespace display {

namespace {

using namespace wayland;

// The display interface on a Wayland compositor. There is no global pointer
// position and no placing of windows; the program draws its own pixels.
class WaylandDisplay final : public Display {
public:
    explicit WaylandDisplay(const ProgramIdentity& identity)
        : connection_(identity),
          windows_(
              connection_, [this](const Event& e) { events_.push_back(e); },
              [this](PixelRows rows, Rect area, std::string_view title, Color color) {
                  paintTitle(rows, area, title, color);
              }),
          input_(
              connection_, [this](wl_surface* s) { return windows_.locate(s); },
              [this](const Event& e) { events_.push_back(e); },
              [this](WindowId window, Point at, std::uint32_t serial) { windows_.pressFrame(window, at, serial); }),
          clipboard_(connection_) {
        connection_.onOutputsChanged = [this] { windows_.outputsChanged(); };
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
    // The compositor gives the keyboard to whom it decides: the program asks,
    // for the input event it answers (none before the first).
    void focusWindow(WindowId window) override {
        const WindowId holder = input_.keyboardWindow();
        if (window == holder || input_.inputSerial() == 0) return;
        activation_.activate(window, input_.inputSerial(), surfaceOf(holder));
    }
    Size screenSize() override {
        int right = 0, bottom = 0;
        for (const Output& o : connection_.outputs()) {
            right = std::max(right, o.position.x + o.size().width);
            bottom = std::max(bottom, o.position.y + o.size().height);
        }
        return Size{right, bottom};
    }
    Rect primaryMonitor() override {
        if (connection_.outputs().empty()) return Rect{};
        const Output& first = connection_.outputs().front();
        return Rect{first.position.x, first.position.y, first.size().width, first.size().height};
    }
    FrameExtents frameExtents(WindowId window) override { return windows_.frameExtents(window); }
    void setIcon(const Image&) override {}
    void setApplicationTitle(std::string_view utf8) override { windows_.setTitle(utf8); }

    void drawLine(WindowId window, Point from, Point to, Color color) override {
        if (WaylandSurface* s = windows_.surface(window)) s->drawLine(from, to, color);
    }
    void fillRect(WindowId window, Rect area, Color color) override {
        if (WaylandSurface* s = windows_.surface(window)) s->fill(area, color);
    }
    void drawText(WindowId window, Point topLeft, std::string_view utf8, const FontSpec& font, Color color) override {
        if (WaylandSurface* s = windows_.surface(window))
            s->paint([&](PixelRows rows) { return text_.draw(rows, topLeft, utf8, font, xrgbOf(color)); });
    }
    Size textExtent(const FontSpec& font, std::string_view utf8) override { return text_.extent(font, utf8); }
    FontMetrics fontMetrics(const FontSpec& font) override { return text_.metrics(font); }
    void drawImage(WindowId window, Point to, const Image& image, Rect source,
                   std::optional<Color> transparent) override {
        if (WaylandSurface* s = windows_.surface(window)) s->drawImage(to, image, source, transparent);
    }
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
    void setClipboardText(std::string_view utf8) override { clipboard_.setText(utf8, input_.inputSerial()); }
    // Where the compositor has no bell there is no beep.
    void beep() override {
        if (xdg_system_bell_v1* bell = connection_.bell())
            xdg_system_bell_v1_ring(bell, surfaceOf(input_.keyboardWindow()));
    }
    // The compositor scales by whole points rather than by a resolution.
    int pixelsPerInch() override { return 96 * windows_.toplevelScale(); }

    std::uint64_t monotonicMicros() override { return display::monotonicMicros(); }
    std::int64_t wallClockMillis() override { return display::wallClockMillis(); }

    bool pollEvent(Event& event) override {
        if (events_.empty()) read(0);
        if (events_.empty()) return false;
        event = events_.front();
        events_.pop_front();
        return true;
    }
    // Even with an event waiting the socket is read without waiting, so that a
    // program too busy ever to wait still takes a termination signal.
    void waitForEvent(std::optional<std::uint64_t> deadlineMicros) override {
        windows_.present();
        std::optional<std::int64_t> deadline;
        if (!events_.empty()) {
            deadline = 0;
        } else {
            std::optional<std::uint64_t> due = deadlineMicros;
            if (auto repeat = input_.nextRepeat(); repeat && (!due || *repeat < *due)) due = repeat;
            if (due) deadline = static_cast<std::int64_t>(*due) * 1000;
        }
        read(deadline);
    }

    std::uint64_t framesCommitted() const { return windows_.commits(); }

private:
    wl_surface* surfaceOf(WindowId window) {
        WaylandSurface* surface = windows_.surface(window);
        return surface ? surface->get() : nullptr;
    }
    // The title in the system font, centred in the caption as the classic
    // desktop wrote it; one too long for the caption starts at its left.
    void paintTitle(PixelRows rows, Rect area, std::string_view title, Color color) {
        const FontSpec font{.name = "System", .pixelSize = 13, .bold = true};
        const Size extent = text_.extent(font, title);
        const Point at{area.x + std::max(0, (area.width - extent.width) / 2),
                       area.y + (area.height - extent.height) / 2};
        text_.draw(rows, at, title, font, xrgbOf(color));
    }

    void read(std::optional<std::int64_t> deadlineNanos) {
        connection_.dispatch(deadlineNanos);
        input_.repeatUntil(display::monotonicMicros());
    }

    WaylandConnection connection_;
    std::deque<Event> events_;
    WaylandWindows windows_;
    WaylandInput input_;
    WaylandClipboard clipboard_;
    text::RasterText text_;
    WaylandActivation activation_{connection_, [this](WindowId window) { return surfaceOf(window); }};
};

}  // namespace

std::unique_ptr<Display> openWaylandDisplay(const ProgramIdentity& identity) {
    return std::make_unique<WaylandDisplay>(identity);
}

std::uint64_t waylandFramesCommitted(Display& display) {
    auto* wayland = dynamic_cast<WaylandDisplay*>(&display);
    return wayland ? wayland->framesCommitted() : 0;
}

}  // namespace display
