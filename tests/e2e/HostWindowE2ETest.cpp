// With $XSCREENSAVER_WINDOW naming a window, the saver draws inside that
// window only and leaves the rest of the screen and the input to the host,
// which may run a copy per monitor and ends each by destroying its window.
#include <X11/keysym.h>

#include <csignal>

#include "E2EFixture.h"
#include "HostWindow.h"
#include "MapWatch.h"

namespace {

using namespace std::chrono_literals;

class HostWindowE2ETest : public E2EFixture {
protected:
    Process& startIn(const HostWindow& host) {
        return start({"/S"}, {{"XSCREENSAVER_WINDOW", std::to_string(host.id())}});
    }
    // Whether something else than the host's white and the saver's black is drawn in `area`.
    bool figureIn(display::Rect area) const {
        return someScreenPixel(area, [](unsigned long p) { return p != 0 && p != ScreenProbe::rgb(0xFFFFFF); });
    }

    // A coarse grid over the screen outside `host`.
    std::vector<unsigned long> outside(display::Rect host) const {
        const display::Size size = screenSize();
        std::vector<unsigned long> samples;
        for (int y = 0; y < size.height; y += 16) {
            for (int x = 0; x < size.width; x += 16) {
                if (!host.contains({x, y})) samples.push_back(probe.pixel(x, y));
            }
        }
        return samples;
    }
};

TEST_F(HostWindowE2ETest, DrawsInsideTheHostWindowOnly) {
    const display::Rect area{100, 100, 400, 300};
    HostWindow host(probe, area);
    const unsigned long white = ScreenProbe::rgb(0xFFFFFF);
    ASSERT_TRUE(eventually([&] { return probe.pixel(area.x + 200, area.y + 150) == white; }));
    const std::vector<unsigned long> before = outside(area);
    MapWatch watch;

    Process& saver = start({"/S"}, {{"XSCREENSAVER_WINDOW", std::to_string(host.id())}});
    EXPECT_TRUE(eventually([&] {
        return someScreenPixel(area, [&](unsigned long p) { return p != 0 && p != white; });
    })) << "no figure inside the host window";
    EXPECT_EQ(outside(area), before) << "the saver drew outside the host window";
    EXPECT_EQ(watch.mapped(), std::vector<Window>{}) << "the saver showed a window of its own";

    saver.signal(SIGTERM);
    EXPECT_EQ(saver.waitFor(patience), 128 + SIGTERM) << saver.stderrText();
}

// A host with two monitors starts a copy for each at once.
TEST_F(HostWindowE2ETest, EveryHostWindowGetsACopyOfItsOwn) {
    const display::Rect left{0, 0, 400, 300}, right{500, 0, 400, 300};
    HostWindow first(probe, left), second(probe, right);
    Process& one = startIn(first);
    Process& other = startIn(second);
    EXPECT_TRUE(eventually([&] { return figureIn(left) && figureIn(right); }))
        << one.stderrText() << other.stderrText();
    EXPECT_TRUE(one.keepsRunningFor(settle));
    EXPECT_TRUE(other.keepsRunningFor(0ms));
}

// The host decides what input ends the saver: a preview pane under a passing
// pointer, or a click in the host's own window, must not end it.
TEST_F(HostWindowE2ETest, InputOverTheHostWindowLeavesItRunning) {
    const display::Rect area{100, 100, 400, 300};
    HostWindow host(probe, area);
    Process& saver = startIn(host);
    ASSERT_TRUE(eventually([&] { return figureIn(area); })) << saver.stderrText();
    for (int x = 0; x < 700; x += 50) probe.movePointer(x, 250);
    probe.movePointer(300, 250);
    probe.button(1, true);
    probe.button(1, false);
    tap(XK_space);
    EXPECT_TRUE(saver.keepsRunningFor(settle)) << saver.stderrText();
    EXPECT_TRUE(inputIsFree()) << "the saver grabbed the input inside a host";
}

// Hosts start their own programs with arguments such as --root; inside a
// host's window every command line runs the saver, never the dialog, which
// nobody could use there.
struct HostCommandLine {
    const char* name;
    std::vector<std::string> arguments;
    friend void PrintTo(const HostCommandLine& line, std::ostream* out) { *out << line.name; }
};

class HostArgumentsE2ETest : public HostWindowE2ETest, public ::testing::WithParamInterface<HostCommandLine> {};

TEST_P(HostArgumentsE2ETest, AnyArgumentsDrawTheFigureInTheHostWindow) {
    const display::Rect area{100, 100, 400, 300};
    HostWindow host(probe, area);
    MapWatch watch;
    Process& saver = start(GetParam().arguments, {{"XSCREENSAVER_WINDOW", std::to_string(host.id())}});
    EXPECT_TRUE(eventually([&] { return figureIn(area); })) << "no figure inside the host window" << saver.stderrText();
    EXPECT_EQ(watch.mapped(), std::vector<Window>{}) << "a window of its own was shown";
    host.destroy();
    EXPECT_EQ(saver.waitFor(1s), 0) << saver.stderrText();
}

INSTANTIATE_TEST_SUITE_P(HostCommandLines, HostArgumentsE2ETest,
                         ::testing::Values(HostCommandLine{"Root", {"--root"}}, HostCommandLine{"None", {}},
                                           HostCommandLine{"WindowId", {"-window-id", "0x123"}},
                                           HostCommandLine{"ConfigureSwitch", {"/c"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The host ends the copy by destroying its window; the copy must not run on
// without one.
TEST_F(HostWindowE2ETest, DestroyingTheHostWindowEndsItWithinASecond) {
    const display::Rect area{100, 100, 400, 300};
    HostWindow host(probe, area);
    Process& saver = startIn(host);
    ASSERT_TRUE(eventually([&] { return figureIn(area); })) << saver.stderrText();
    host.destroy();
    EXPECT_EQ(saver.waitFor(1s), 0) << saver.stderrText();
}

}  // namespace
