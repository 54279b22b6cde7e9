// The executable of a build without X11 (-DVORLANTA_X11=OFF): the saver runs on
// sway, and asking for X11 ends with a message instead of a crash or a hang.
#include <gtest/gtest.h>

#include <csignal>

#include "Compositor.h"
#include "support/Eventually.h"

using namespace std::chrono_literals;
using display::Color;
using display::Image;

namespace {

constexpr Color black = 0;

// The colours other than black in the first output (1280 wide) of the shot.
std::set<Color> litColors(const Image& image) {
    std::set<Color> colors;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < 1280 && x < image.width; ++x)
            if (image.at(x, y) != black) colors.insert(image.at(x, y));
    return colors;
}

}  // namespace

class WaylandOnlyBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        skipWithoutTools(Compositor::Kind::Sway);
        if (IsSkipped()) return;
        sway = std::make_unique<Compositor>(Compositor::Kind::Sway, 1);
    }

    std::unique_ptr<Compositor> sway;
};

TEST_F(WaylandOnlyBuildTest, TheSaverCoversTheOutputAndDrawsTheFigure) {
    auto saver = sway->start({sway->program(VORLANTA_WAYLAND_ONLY_EXECUTABLE), "/S"}, "vorlanta.log");
    std::set<Color> lit;
    const bool drawn = Eventually(
        [&] {
            const Image shot = sway->screenshot();
            if (shot.width == 0 || shot.at(640, 100) != black) return false;
            lit = litColors(shot);
            return lit.size() == 1;
        },
        10s, 100ms);
    EXPECT_TRUE(drawn) << "colours besides black: " << lit.size() << "\n" << saver->stderrText();
    saver->signal(SIGTERM);
    EXPECT_EQ(saver->waitFor(2s), 128 + SIGTERM);
}

TEST_F(WaylandOnlyBuildTest, AForcedX11EndsWithAMessage) {
    auto saver = sway->start({sway->program(VORLANTA_WAYLAND_ONLY_EXECUTABLE), "/S"}, "vorlanta.log",
                             {{"VORLANTA_BACKEND", "x11"}});
    EXPECT_EQ(saver->waitFor(5s), 1);
    EXPECT_NE(saver->stderrText().find("built without X11"), std::string::npos) << saver->stderrText();
}
