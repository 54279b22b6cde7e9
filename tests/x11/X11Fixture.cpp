/*
 * Opens the backend the way the executable does and gives tests ways to wait on it. `show` sends a
 * window out, then waits for that window's first repaint. `awaitEvent` drains queued events and
 * sleeps until the next one or its deadline. `eventsDuring` and `readEventsUntil` build on that
 * polling to collect events or check conditions.
 */
#include "X11Fixture.h"

#include <cstdlib>

#include "display/x11/X11Display.h"

using namespace std::chrono_literals;

std::unique_ptr<display::Display> openTestDisplay() {
    const char* host = std::getenv("XSCREENSAVER_WINDOW");
    return display::openX11Display(testProgram, host ? host : "");
}

X11Fixture::X11Fixture() : screen(openTestDisplay()) {}

display::WindowId X11Fixture::show(const display::WindowSpec& wanted) {
    const display::WindowId window = screen->createWindow(wanted);
    screen->showWindow(window);
    screen->flush();
    // The first repaint of the window means the server has put it on screen; the result is
    // ignored, so after the three-second default the test simply goes on.
    awaitEvent([&](const display::Event& e) { return e.type == display::Event::Type::Repaint && e.window == window; });
    return window;
}

display::WindowId X11Fixture::showBorderless(display::Rect bounds, display::Color background) {
    return show(display::WindowSpec{
        bounds, display::Frame::Borderless, true, "", background, {}, 0, display::WindowKind::Cover});
}

void X11Fixture::syncBackend() {
    screen->flush();
    // The position query needs a reply, so it returns only after the server has handled every
    // earlier request.
    screen->cursorPos();
}

std::optional<display::Event> X11Fixture::awaitEvent(const std::function<bool(const display::Event&)>& wanted,
                                                     std::chrono::milliseconds limit) {
    // Deadline in microseconds: a 3000 ms limit ends 3,000,000 µs from now.
    const std::uint64_t end = screen->monotonicMicros() + static_cast<std::uint64_t>(limit.count()) * 1000;
    while (screen->monotonicMicros() < end) {
        display::Event event;
        while (screen->pollEvent(event)) {
            if (wanted(event)) return event;
        }
        screen->waitForEvent(end);
    }
    return std::nullopt;
}

bool X11Fixture::readEventsUntil(const std::function<bool()>& holds, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (display::Event event;;) {
        while (screen->pollEvent(event)) {}
        if (holds()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        // Not only the backend's connection may bring what is awaited: look again soon.
        screen->waitForEvent(screen->monotonicMicros() + 10'000);
    }
}

std::vector<display::Event> X11Fixture::eventsDuring(std::chrono::milliseconds span) {
    std::vector<display::Event> events;
    awaitEvent(
        [&](const display::Event& e) {
            events.push_back(e);
            // Never matching keeps the wait going for the whole span, so every event is kept.
            return false;
        },
        span);
    return events;
}
