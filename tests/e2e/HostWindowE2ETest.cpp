// With $XSCREENSAVER_WINDOW naming a window, the saver draws inside that
// window only and leaves the rest of the screen alone.
#include <csignal>

#include "E2EFixture.h"
#include "HostWindow.h"
#include "MapWatch.h"

namespace {

class HostWindowE2ETest : public E2EFixture {
protected:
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
    EXPECT_EQ(saver.waitFor(patience), 0) << saver.stderrText();
}

}  // namespace
