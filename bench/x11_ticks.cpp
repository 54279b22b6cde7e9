// How many 1 ms ticks a second the X11 backend holds while drawing the saver's
// figure, and what each costs in CPU time; with --bare, the same loop on raw
// Xlib as the baseline; with --idle, the loop's wait alone, drawing nothing.
//
//   x11_ticks [--bare | --idle] [seconds]      (on $DISPLAY; 5 seconds by default)
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/resource.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

#include "ProcessWrites.h"
#include "display/x11/X11Display.h"

namespace {

constexpr std::uint64_t intervalMicros = 1000;

std::uint64_t nowMicros() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000 + static_cast<std::uint64_t>(now.tv_nsec) / 1000;
}

std::uint64_t cpuMicros() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto micros = [](timeval t) { return static_cast<std::uint64_t>(t.tv_sec) * 1'000'000 + t.tv_usec; };
    return micros(usage.ru_utime) + micros(usage.ru_stime);
}

// Six points bouncing inside the screen, joined in a ring: the saver's figure.
class Figure {
public:
    Figure(int width, int height) : width_(width), height_(height) {
        for (auto& p : points_) p = {next() % width, next() % height, next() % 7 - 3, next() % 7 - 3};
    }
    using Line = std::function<void(display::Point, display::Point, display::Color)>;
    // Erases the ring in black and draws the moved ring in a new colour: 12 lines.
    void step(const Line& line) {
        draw(line, 0);
        for (auto& p : points_) move(p);
        draw(line, static_cast<display::Color>(next()) & 0x00FFFFFF);
    }

private:
    struct Moving {
        int x, y, dx, dy;
    };
    int next() { return static_cast<int>((seed_ = seed_ * 1103515245 + 12345) >> 8 & 0x7FFFFF); }
    void move(Moving& p) const {
        if (p.x + p.dx < 0 || p.x + p.dx >= width_) p.dx = -p.dx;
        if (p.y + p.dy < 0 || p.y + p.dy >= height_) p.dy = -p.dy;
        p.x += p.dx;
        p.y += p.dy;
    }
    void draw(const Line& line, display::Color color) const {
        for (std::size_t i = 0; i < points_.size(); ++i) {
            const Moving& a = points_[i];
            const Moving& b = points_[(i + 1) % points_.size()];
            line({a.x, a.y}, {b.x, b.y}, color);
        }
    }
    int width_, height_;
    std::uint32_t seed_ = 1;
    std::array<Moving, 6> points_{};
};

struct Result {
    std::uint64_t ticks = 0;
    std::uint64_t wallMicros = 0;
    std::uint64_t cpuMicros = 0;
    std::uint64_t writes = 0;  // to the X server: the bursts of requests sent
};

// The tick runs on an absolute deadline; one that fell more than an interval
// behind starts again from now rather than firing a burst to catch up.
template <typename Wait, typename Tick>
Result run(double seconds, Wait wait, Tick tick) {
    Result result;
    const std::uint64_t start = nowMicros();
    const std::uint64_t end = start + static_cast<std::uint64_t>(seconds * 1e6);
    const std::uint64_t cpuStart = cpuMicros();
    const std::uint64_t writesStart = OwnWrites();
    std::uint64_t deadline = start + intervalMicros;
    for (std::uint64_t now = start; now < end; now = nowMicros()) {
        wait(deadline);
        if (nowMicros() < deadline) continue;
        tick();
        ++result.ticks;
        deadline += intervalMicros;
        if (deadline < nowMicros()) deadline = nowMicros() + intervalMicros;
    }
    result.wallMicros = nowMicros() - start;
    result.cpuMicros = cpuMicros() - cpuStart;
    result.writes = OwnWrites() - writesStart;
    return result;
}

Result runBackend(double seconds) {
    auto screen = display::openX11Display({"vorlanta", "Vorlanta", "vorlanta"});
    const display::Size size = screen->screenSize();
    const display::WindowId window = screen->createWindow(
        {{0, 0, size.width, size.height}, display::Frame::Borderless, true, "", 0, {}, 0, display::WindowKind::Cover});
    screen->maximizeWindow(window);
    screen->showWindow(window);
    screen->flush();
    Figure figure(size.width, size.height);
    auto line = [&](display::Point a, display::Point b, display::Color c) { screen->drawLine(window, a, b, c); };
    return run(
        seconds,
        [&](std::uint64_t deadline) {
            screen->waitForEvent(deadline);
            for (display::Event event; screen->pollEvent(event);) {}
        },
        [&] {
            figure.step(line);
            screen->flush();
        });
}

// Sleeps on the X connection until it is readable or the deadline comes.
void sleepOn(::Display* x, std::uint64_t deadline) {
    const std::int64_t left = (static_cast<std::int64_t>(deadline) - static_cast<std::int64_t>(nowMicros())) * 1000;
    if (left <= 0) return;
    pollfd connection{ConnectionNumber(x), POLLIN, 0};
    const timespec timeout{static_cast<time_t>(left / 1'000'000'000), static_cast<long>(left % 1'000'000'000)};
    ppoll(&connection, 1, &timeout, nullptr);
}

Result runBare(double seconds) {
    ::Display* x = XOpenDisplay(nullptr);
    if (!x) throw std::runtime_error("cannot open display");
    const int width = DisplayWidth(x, DefaultScreen(x));
    const int height = DisplayHeight(x, DefaultScreen(x));
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(x, DefaultScreen(x));
    Window window =
        XCreateWindow(x, DefaultRootWindow(x), 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                      CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(x, window);
    XGCValues values{};
    values.cap_style = CapNotLast;
    GC gc = XCreateGC(x, window, GCCapStyle, &values);
    Figure figure(width, height);
    auto line = [&](display::Point a, display::Point b, display::Color c) {
        XSetForeground(x, gc, (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF));
        XDrawLine(x, window, gc, a.x, a.y, b.x, b.y);
    };
    Result result = run(
        seconds,
        [&](std::uint64_t deadline) {
            if (XPending(x) > 0) {
                XEvent event;
                while (XPending(x) > 0) XNextEvent(x, &event);
                return;
            }
            sleepOn(x, deadline);
        },
        [&] {
            figure.step(line);
            XFlush(x);
        });
    XCloseDisplay(x);
    return result;
}

// The same wait with nothing drawn: what the wake-ups alone cost, the least
// that any loop ticking every millisecond pays.
Result runIdle(double seconds) {
    ::Display* x = XOpenDisplay(nullptr);
    if (!x) throw std::runtime_error("cannot open display");
    Result result = run(
        seconds, [&](std::uint64_t deadline) { sleepOn(x, deadline); }, [] {});
    XCloseDisplay(x);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = "backend";
    double seconds = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--bare" || arg == "--idle") {
            mode = arg.substr(2);
        } else {
            seconds = std::atof(arg.c_str());
        }
    }
    try {
        const Result r = mode == "bare" ? runBare(seconds) : mode == "idle" ? runIdle(seconds) : runBackend(seconds);
        const double seconds = static_cast<double>(r.wallMicros) / 1e6;
        std::printf("%s Xlib: %.1f ticks/s, %.1f us CPU/tick (%llu ticks in %.2f s), %.1f writes/s\n", mode.c_str(),
                    static_cast<double>(r.ticks) / seconds,
                    r.ticks ? static_cast<double>(r.cpuMicros) / static_cast<double>(r.ticks) : 0.0,
                    static_cast<unsigned long long>(r.ticks), seconds, static_cast<double>(r.writes) / seconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "x11_ticks: %s\n", e.what());
        return 1;
    }
    return 0;
}
