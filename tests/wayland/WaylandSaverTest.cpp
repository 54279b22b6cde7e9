// The built executable as a native Wayland client: on a headless sway of two
// outputs with a bar, on a headless weston, which has no layer shell, and on
// KWin's virtual backend.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <set>

#include "Compositor.h"
#include "support/Eventually.h"
#include "support/LockSquatter.h"
#include "support/ProtocolLog.h"

using namespace std::chrono_literals;
using display::Color;
using display::Image;

namespace {

constexpr Color black = 0;
constexpr auto lifetime = 2s;  // long enough for any wrong end to show

// The colours an area of the screenshot holds.
std::set<Color> colorsIn(const Image& image, int left, int right) {
    std::set<Color> colors;
    for (int y = 0; y < image.height; ++y)
        for (int x = left; x < right; ++x) colors.insert(image.at(x, y));
    return colors;
}

}  // namespace

class SwaySaverTest : public ::testing::Test {
protected:
    void SetUp() override {
        skipWithoutTools(Compositor::Kind::Sway);
        if (IsSkipped()) return;
        sway = std::make_unique<Compositor>(Compositor::Kind::Sway, 2);
    }

    std::unique_ptr<Process> startSaver() {
        auto saver = sway->start({sway->program(VORLANTA_EXECUTABLE), "/S"}, "vorlanta.log");
        // The saver is up once the first output shows black where the background was.
        const bool covering = Eventually([&] { return sway->screenshot().at(640, 100) == black; }, 10s, 50ms);
        EXPECT_TRUE(covering) << saver->stderrText();
        return saver;
    }

    std::unique_ptr<Compositor> sway;
};

// Each output is 1280 wide by default: the first shows the figure, the second
// black, and neither the background nor the bars show anywhere.
TEST_F(SwaySaverTest, CoversEveryOutputAndItsBarAndDrawsOneFigure) {
    // Before: both outputs show the desktop, the bars at their bottom edges
    // (once sway and swaybar have drawn them: a first start on a busy machine
    // may take seconds).
    Image before;
    const bool desktop = Eventually(
        [&] {
            before = sway->screenshot();
            return before.width == 2560 && before.at(640, 100) == Compositor::background &&
                   before.at(1279, before.height - 1) == Compositor::bar &&
                   before.at(2559, before.height - 1) == Compositor::bar;
        },
        20s, 100ms);
    ASSERT_EQ(before.width, 2560) << "the desktop was never drawn";
    ASSERT_TRUE(desktop) << "the desktop was never drawn: " << std::hex << before.at(640, 100) << " at the top, "
                         << before.at(1279, before.height - 1) << " and " << before.at(2559, before.height - 1)
                         << " at the bottom";
    auto saver = startSaver();
    // Each tick draws in a colour of its own: once the figure has shown three
    // colours, frames have gone through the buffers in turn, and a line of an
    // earlier tick left behind would show in a colour of its own.
    Image shot;
    std::set<std::set<Color>> pictures;
    const bool ticked = Eventually(
        [&] {
            shot = sway->screenshot();
            std::set<Color> lit = colorsIn(shot, 0, 1280);
            lit.erase(black);
            if (!lit.empty()) pictures.insert(lit);
            return pictures.size() >= 3;
        },
        10s, 100ms);
    EXPECT_TRUE(ticked) << "the figure did not move on: " << pictures.size() << " pictures of it";
    EXPECT_EQ(colorsIn(shot, 1280, 2560), std::set<Color>{black}) << "the second output is black";
    // All lit pixels are the one colour of the last tick shown, and the figure is lit.
    std::set<Color> lit = colorsIn(shot, 0, 1280);
    lit.erase(black);
    EXPECT_EQ(lit.size(), 1u);
    EXPECT_TRUE(saver->keepsRunningFor(100ms));
}

// As the output shrinks, the cover and the figure's area shrink with it.
TEST_F(SwaySaverTest, FollowsTheFirstOutputWhenItsSizeChanges) {
    auto saver = startSaver();
    sway->swaymsg({"output", "HEADLESS-1", "mode", "--custom", "800x600"});
    Image shot;
    std::set<Color> lit;
    const bool followed = Eventually(
        [&] {
            shot = sway->screenshot();
            if (shot.width != 800 + 1280) return false;
            lit.clear();
            for (int y = 0; y < 600; ++y)
                for (int x = 0; x < 800; ++x) lit.insert(shot.at(x, y));
            lit.erase(black);
            return lit.size() == 1;
        },
        10s, 100ms);
    EXPECT_TRUE(followed) << "layout " << shot.width << "x" << shot.height << ", " << lit.size()
                          << " lit colours on the first output";
    EXPECT_EQ(colorsIn(shot, 800, 800 + 1280), std::set<Color>{black}) << "the second output is black";
    EXPECT_TRUE(saver->keepsRunningFor(100ms));
}

struct MoveCase {
    const char* name;
    int dx, dy;
    bool ends;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class SwayPointerTest : public SwaySaverTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(SwayPointerTest, EndsOnTheSixthPixelFromWhereThePointerEntered) {
    sway->swaymsg({"seat", "-", "cursor", "set", "300", "200"});
    auto saver = startSaver();
    sway->swaymsg({"seat", "-", "cursor", "move", std::to_string(GetParam().dx), std::to_string(GetParam().dy)});
    if (GetParam().ends) {
        EXPECT_EQ(saver->waitFor(lifetime), 0) << saver->stderrText();
    } else {
        EXPECT_TRUE(saver->keepsRunningFor(lifetime));
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, SwayPointerTest,
                         ::testing::Values(MoveCase{"FiveRight", 5, 0, false}, MoveCase{"FiveUpLeft", -5, -5, false},
                                           MoveCase{"SixRight", 6, 0, true}, MoveCase{"SixUp", 0, -6, true}),
                         [](const auto& info) { return info.param.name; });

struct KeyCase {
    const char* name;
    std::vector<std::string> wtype;
    bool ends;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class SwayKeyTest : public SwaySaverTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SwayKeyTest, ALetterEndsItAltCombinationsAndF10DoNot) {
    auto saver = startSaver();
    std::vector<std::string> argv{"wtype"};
    argv.insert(argv.end(), GetParam().wtype.begin(), GetParam().wtype.end());
    ASSERT_EQ(sway->run(argv), 0);
    if (GetParam().ends) {
        EXPECT_EQ(saver->waitFor(lifetime), 0) << saver->stderrText();
    } else {
        EXPECT_TRUE(saver->keepsRunningFor(lifetime));
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, SwayKeyTest,
                         ::testing::Values(KeyCase{"AltX", {"-M", "alt", "x", "-m", "alt"}, false},
                                           KeyCase{"F10", {"-k", "F10"}, false}, KeyCase{"Letter", {"q"}, true},
                                           KeyCase{"Space", {"-k", "space"}, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SwaySaverTest, ASecondCopyEndsAtOnceAndTheFirstRunsOn) {
    auto saver = startSaver();
    auto second = sway->start({sway->program(VORLANTA_EXECUTABLE), "/S"}, "second.log");
    EXPECT_EQ(second->waitFor(2s), 0);
    EXPECT_TRUE(saver->keepsRunningFor(300ms));
}

// A second copy that reaches the compositor through a link to its socket, or
// through the runtime folder spelled otherwise, finds the first running.
TEST_F(SwaySaverTest, EverySpellingOfTheSocketIsOneDisplay) {
    auto saver = startSaver();
    const std::filesystem::path link = sway->userFolder("links") / "compositor";
    std::filesystem::create_symlink(sway->runtimeFolder() / sway->socketName(), link);
    const std::string runtime = sway->runtimeFolder().string();
    for (const Environment& spelling :
         {Environment{{"WAYLAND_DISPLAY", link.string()}}, Environment{{"XDG_RUNTIME_DIR", runtime + "//"}},
          Environment{{"XDG_RUNTIME_DIR", runtime + "/./"}}}) {
        auto second = sway->start({sway->program(VORLANTA_EXECUTABLE), "/S"}, "second.log", spelling);
        EXPECT_EQ(second->waitFor(2s), 0) << second->stderrText();
    }
    EXPECT_TRUE(saver->keepsRunningFor(300ms));
}

// A program of another user that took the name of the saver's lock first
// cannot keep it from running; the saver names that user on standard error.
TEST_F(SwaySaverTest, ANameTakenByAnotherUserIsNamedAndTheSaverRuns) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run a program as another user";
    auto first = startSaver();
    const std::vector<std::string> names = AbstractSocketNames(first->pid());
    ASSERT_EQ(names.size(), 1u) << "the saver's lock";
    first->signal(SIGTERM);
    ASSERT_TRUE(first->waitFor(2s));
    ASSERT_TRUE(Eventually([&] { return sway->screenshot().at(640, 100) != black; }, 10s, 50ms));

    constexpr uid_t stranger = 64124;  // no account and no other test has this id
    const LockSquatter squatter(names.front(), stranger, true);
    auto saver = startSaver();
    EXPECT_TRUE(saver->keepsRunningFor(300ms));
    EXPECT_NE(saver->stderrText().find("held by a program of user 64124"), std::string::npos) << saver->stderrText();
}

TEST_F(SwaySaverTest, SigtermEndsItBySigterm) {
    auto saver = startSaver();
    saver->signal(SIGTERM);
    EXPECT_EQ(saver->waitFor(2s), 128 + SIGTERM);
}

TEST_F(SwaySaverTest, ALostCompositorEndsItWithAMessageAndExitCodeOne) {
    auto saver = startSaver();
    sway->kill();
    EXPECT_EQ(saver->waitFor(5s), 1);
    EXPECT_NE(saver->stderrText().find("lost the connection to the Wayland compositor"), std::string::npos)
        << saver->stderrText();
}

// A window that opens while the saver runs: sway leaves the keyboard with the
// cover, so the key typed ends the saver and the window gets none.
TEST_F(SwaySaverTest, AWindowOpenedDuringItGetsNoKey) {
    skipWithoutTools(Compositor::Kind::Sway, {"weston-eventdemo"});
    if (IsSkipped()) return;
    auto saver = startSaver();
    auto other = sway->start({"weston-eventdemo"}, "other.log", {{"WAYLAND_DEBUG", "client"}});
    EXPECT_TRUE(
        Eventually([&] { return CountEvents(other->stderrText(), "xdg_toplevel", "configure") > 0; }, 10s, 20ms));
    sway->type({"q"});
    EXPECT_EQ(saver->waitFor(lifetime), 0);
    EXPECT_EQ(CountEvents(other->stderrText(), "wl_keyboard", "key"), 0u)
        << EventLines(other->stderrText(), "wl_keyboard", "enter|leave|key");
}

// KWin gives the keyboard to a window that opens while the saver runs, layer
// shell or not: the saver ends the moment it loses it, before any key could
// reach that window.
TEST(KWinSaverTest, EndsAsAWindowOpenedDuringItTakesTheKeyboard) {
    skipWithoutTools(Compositor::Kind::KWin, {"weston-eventdemo"});
    if (::testing::Test::IsSkipped()) return;
    Compositor kwin(Compositor::Kind::KWin, 1);
    auto saver = kwin.start({kwin.program(VORLANTA_EXECUTABLE), "/S"}, "vorlanta.log", {{"WAYLAND_DEBUG", "client"}});
    ASSERT_TRUE(Eventually([&] { return CountEvents(saver->stderrText(), "wl_keyboard", "enter") > 0; }, 10s, 20ms))
        << "the cover never had the keyboard";
    auto other = kwin.start({"weston-eventdemo"}, "other.log", {{"WAYLAND_DEBUG", "client"}});
    EXPECT_EQ(saver->waitFor(10s), 0) << EventLines(saver->stderrText(), "wl_keyboard", "enter|leave|key");
}

// Weston offers no layer shell: the cover is a fullscreen toplevel.
TEST(WestonSaverTest, AFullscreenToplevelCoversTheOutputAndDraws) {
    skipWithoutTools(Compositor::Kind::Weston);
    if (::testing::Test::IsSkipped()) return;
    Compositor weston(Compositor::Kind::Weston, 1);
    auto saver = weston.start({weston.program(VORLANTA_EXECUTABLE), "/S"}, "vorlanta.log");
    std::set<Color> lit;
    const bool drawn = Eventually(
        [&] {
            const Image shot = weston.screenshot();
            std::set<Color> colors = colorsIn(shot, 0, shot.width);
            if (!colors.contains(black)) return false;
            colors.erase(black);
            lit = colors;
            return colors.size() == 1;
        },
        10s, 100ms);
    EXPECT_TRUE(drawn) << "colours besides black: " << lit.size() << "\n" << saver->stderrText();
    saver->signal(SIGTERM);
    EXPECT_EQ(saver->waitFor(2s), 128 + SIGTERM);
}
