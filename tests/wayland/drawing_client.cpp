// A client of the Wayland backend that covers the screen, makes the draw
// calls of DrawingSteps.h with frames between some of them, and then waits to
// be ended, so that a test can compare what the compositor shows.
#include <cstdio>

#include "DrawingSteps.h"
#include "display/wayland/WaylandDisplay.h"

namespace {

struct OnDisplay {
    display::Display& screen;
    display::WindowId window;

    static display::Point placed(display::Point p) { return {p.x + drawing::origin.x, p.y + drawing::origin.y}; }

    void line(display::Point from, display::Point to, display::Color color) {
        screen.drawLine(window, placed(from), placed(to), color);
    }
    void fill(display::Rect area, display::Color color) {
        const display::Point at = placed(display::Point{area.x, area.y});
        screen.fillRect(window, display::Rect{at.x, at.y, area.width, area.height}, color);
    }
    void image(display::Point to, const display::Image& image, display::Rect source,
               std::optional<display::Color> transparent) {
        screen.drawImage(window, placed(to), image, source, transparent);
    }
    void clear() { screen.fillRect(window, screen.windowBounds(window), drawing::background); }
    // Long enough for the compositor to take a frame or two at 60 Hz.
    void pause() { waitFor(screen.monotonicMicros() + 40'000); }
    void waitFor(std::uint64_t deadline) {
        screen.flush();
        display::Event event;
        while (screen.monotonicMicros() < deadline) {
            screen.waitForEvent(deadline);
            while (screen.pollEvent(event)) {}
        }
    }
};

}  // namespace

int main() {
    auto screen = display::openWaylandDisplay({"drawing_client", "Drawing_client", "drawing_client"});
    display::WindowSpec cover;
    cover.bounds = display::Rect{0, 0, screen->screenSize().width, screen->screenSize().height};
    cover.stayOnTop = true;
    cover.background = drawing::background;
    const display::WindowId window = screen->createWindow(cover);
    screen->showWindow(window);
    OnDisplay canvas{*screen, window};
    drawing::drawSteps(canvas);
    screen->flush();
    std::puts("drawn");
    std::fflush(stdout);
    for (;;) canvas.waitFor(screen->monotonicMicros() + 1'000'000);
}
