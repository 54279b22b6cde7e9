// The saver's figure on the X server, moving every millisecond while its
// drawing reaches the server at most once per refresh: read back at moments
// chosen at random, the screen holds exactly the figure of one tick and
// nothing else, and that tick's figure is the one the same program draws on
// the in-memory display when started at the same time of day.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "X11Fixture.h"
#include "app/Program.h"
#include "display/headless/HeadlessDisplay.h"
#include "display/x11/X11Display.h"
#include "display/x11/X11DisplayIdentity.h"
#include "support/Eventually.h"
#include "support/FigureRecorder.h"
#include "support/ForwardingDisplay.h"
#include "support/ScopedEnv.h"
#include "support/ScreenProbe.h"
#include "support/TempFolder.h"

using display::Color;
using display::Point;

namespace {

// Ten in the morning: the time of day seeds the figure's corners and steps.
constexpr std::int64_t timeOfDay = 36'000'000;

class AtTimeOfDay : public ForwardingDisplay {
public:
    using ForwardingDisplay::ForwardingDisplay;
    std::int64_t wallClockMillis() override { return timeOfDay; }
};

// What the screen showed at one moment: the colour lit and where, row by row.
struct Sample {
    Color color = 0;
    std::vector<int> lit;
    bool oneColor = true;
};

Color colorOf(unsigned long pixel) {
    return static_cast<Color>((pixel >> 16 & 0xFF) | (pixel & 0xFF00) | (pixel & 0xFF) << 16);
}

Sample sampleOf(const std::vector<unsigned long>& pixels) {
    Sample sample;
    for (int i = 0; i < static_cast<int>(pixels.size()); ++i) {
        const unsigned long pixel = pixels[static_cast<std::size_t>(i)];
        if (pixel == 0) continue;
        if (sample.lit.empty()) sample.color = colorOf(pixel);
        sample.oneColor = sample.oneColor && colorOf(pixel) == sample.color;
        sample.lit.push_back(i);
    }
    return sample;
}

// The pixels the server itself lights for the figure, drawn with its own
// zero-width lines on a black pixmap of the screen's size.
std::vector<int> drawnByServer(ScreenProbe& probe, const std::vector<FigureLine>& figure, display::Size size) {
    ::Display* x = probe.get();
    const Pixmap pixmap = XCreatePixmap(x, probe.root(), static_cast<unsigned>(size.width),
                                        static_cast<unsigned>(size.height), DefaultDepth(x, DefaultScreen(x)));
    XGCValues values{};
    values.cap_style = CapNotLast;
    values.foreground = 0;
    const GC gc = XCreateGC(x, pixmap, GCCapStyle | GCForeground, &values);
    XFillRectangle(x, pixmap, gc, 0, 0, static_cast<unsigned>(size.width), static_cast<unsigned>(size.height));
    XSetForeground(x, gc, 1);
    for (const FigureLine& line : figure) XDrawLine(x, pixmap, gc, line.from.x, line.from.y, line.to.x, line.to.y);
    XImage* image = XGetImage(x, pixmap, 0, 0, static_cast<unsigned>(size.width), static_cast<unsigned>(size.height),
                              AllPlanes, ZPixmap);
    std::vector<int> lit;
    for (int y = 0; y < size.height; ++y) {
        for (int i = 0; i < size.width; ++i) {
            if (XGetPixel(image, i, y) != 0) lit.push_back(y * size.width + i);
        }
    }
    XDestroyImage(image);
    XFreeGC(x, gc);
    XFreePixmap(x, pixmap);
    return lit;
}

int runSaver(const DisplayChoice& choice) {
    const char* const args[] = {"vorlanta", "/S"};
    return RunProgram(2, args, choice);
}

}  // namespace

class X11FramePacerTest : public ::testing::Test {
protected:
    X11FramePacerTest() { std::ofstream(folder.path() / "Vorlanta.INI") << "[Config]\nSpeed=10\n"; }

    // For the one-copy lock: no other copy of the program shares it.
    std::string lockName() const { return "figure test " + folder.path().string(); }

    TempFolder folder{"pacer"};
    ScopedEnv windows{"WINDIR", folder.path().string()};
    ScopedEnv runtime{"XDG_RUNTIME_DIR", folder.path().string()};
    ScreenProbe probe;
    const display::Size size{DisplayWidth(probe.get(), DefaultScreen(probe.get())),
                             DisplayHeight(probe.get(), DefaultScreen(probe.get()))};
};

TEST_F(X11FramePacerTest, TheScreenAlwaysShowsExactlyTheFigureOfOneTick) {
    const Point home{size.width / 2, size.height / 2};
    probe.movePointer(home.x, home.y);
    probe.sync();
    int exitCode = -1;
    std::thread saver([&] {
        exitCode =
            runSaver({[&] { return lockName(); },
                      [] { display::setScreen(std::make_unique<AtTimeOfDay>(display::openX11Display(testProgram))); }});
    });
    const display::Rect screen{0, 0, size.width, size.height};
    const bool drawn =
        Eventually([&] { return !sampleOf(probe.pixels(screen)).lit.empty(); }, std::chrono::seconds(10));

    std::random_device seed;
    const unsigned seedUsed = seed();
    std::mt19937 random(seedUsed);
    std::vector<Sample> samples;
    for (int i = 0; drawn && i < 40; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 25'000));
        samples.push_back(sampleOf(probe.pixels(screen)));
    }
    probe.movePointer(home.x + 50, home.y);
    probe.sync();
    saver.join();
    display::setScreen(nullptr);
    ASSERT_TRUE(drawn) << "the figure never reached the screen";
    EXPECT_EQ(exitCode, 0);

    Figures figures;
    auto recorder = std::make_unique<FigureRecorder>(size, figures);
    recorder->setWallClock(timeOfDay);
    recorder->setTimeLimit(60'000'000);
    // The colour rises by 3 a tick from 16,200,000: a few ticks past the last
    // one seen, 1 ms apart at speed 10, a key ends the model's run.
    Color last = 0;
    for (const Sample& sample : samples) last = std::max(last, sample.color);
    recorder->at((last - 16'200'000) / 3 * 1000 + 10'000, [](display::HeadlessDisplay& s) { s.pressKey('A'); });
    runSaver({[&] { return lockName() + " model"; }, [&] { display::setScreen(std::move(recorder)); }});
    display::setScreen(nullptr);

    for (const Sample& sample : samples) {
        SCOPED_TRACE(::testing::Message() << "colour " << sample.color << ", moments seeded with " << seedUsed);
        ASSERT_TRUE(sample.oneColor) << "more than one colour lit";
        ASSERT_TRUE(figures.contains(sample.color)) << "no tick drew this colour";
        const std::vector<FigureLine>& figure = figures[sample.color];
        ASSERT_EQ(figure.size(), 6u);
        EXPECT_EQ(sample.lit, drawnByServer(probe, figure, size)) << "not the figure of that tick";
    }
}

namespace {
constexpr Color white = 0x00FFFFFF;
}  // namespace

class X11FramePacerLinesTest : public X11Fixture {
protected:
    X11FramePacerLinesTest() : window(showBorderless(area, 0)) {}

    bool lit(Point p) { return probe.pixel(area.x + p.x, area.y + p.y) == ScreenProbe::rgb(white); }

    const display::Rect area{0, 0, 64, 48};
    display::WindowId window;
};

// Lines drawn right after a frame went out are held back for the next one,
// which the wait itself must send when nothing else is drawn after them.
TEST_F(X11FramePacerLinesTest, LinesHeldBackReachTheScreenWhileTheProgramOnlyWaits) {
    for (int y = 0; y < 8; ++y) {
        screen->drawLine(window, Point{0, y}, Point{32, y}, white);
        screen->flush();
    }
    EXPECT_TRUE(Eventually(
        [&] {
            for (display::Event event; screen->pollEvent(event);) {}
            screen->waitForEvent(screen->monotonicMicros() + 5000);
            return lit(Point{0, 7}) && lit(Point{31, 7});
        },
        std::chrono::seconds(3)))
        << "the last line never reached the screen";
}
