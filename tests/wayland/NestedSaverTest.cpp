// The built saver on weston, KWin and cage nested in an X server of the test's own,
// where real input reaches them: XTest moves the X pointer and types on the
// X keyboard over the compositor's window. The saver's protocol log
// (WAYLAND_DEBUG) tells when the compositor passed an event on, so each case
// waits for that event rather than for a time.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <csignal>
#include <set>

#include "Compositor.h"
#include "support/Eventually.h"
#include "support/ProtocolLog.h"
#include "support/ScreenProbe.h"

using namespace std::chrono_literals;
using display::Color;

namespace {

constexpr auto lifetime = 1500ms;  // long enough for any wrong end to show
// Near the top left corner, with room for a move of five up and left.
constexpr int startX = 8, startY = 6;

std::string pointerEvents(const std::string& log) { return EventLines(log, "wl_pointer", "enter|leave|motion"); }
std::string keyboardEvents(const std::string& log) { return EventLines(log, "wl_keyboard", "enter|leave|key"); }

struct Desktop {
    const char* name;
    Compositor::Kind kind;
    // The saver knows where the pointer is once it entered the cover this
    // often: a fullscreen cover asks for the pointer again once it is in place.
    std::size_t enters;
};
void PrintTo(const Desktop& d, std::ostream* os) { *os << d.name; }

class NestedSaverTest : public testing::TestWithParam<Desktop> {
protected:
    void SetUp() override {
        skipWithoutTools(GetParam().kind, {"Xvfb", "weston-eventdemo"});
        if (IsSkipped()) return;
        compositor = std::make_unique<Compositor>(GetParam().kind, 1, 1, Compositor::Host::Xvfb);
    }

    // The saver, started with the pointer near the top left corner, once it
    // knows where the pointer is. A compositor just started may show its
    // window before it takes input from it, and then puts the pointer
    // elsewhere: such a saver is ended and the pointer placed again.
    std::unique_ptr<Process> startSaver() {
        const std::string entered = std::to_string(startX) + ".00000000, " + std::to_string(startY) + ".00000000)";
        for (int attempt = 0;; ++attempt) {
            compositor->placePointer({startX, startY});
            auto saver = compositor->start({compositor->program(VORLANTA_EXECUTABLE), "/S"}, "vorlanta.log",
                                           {{"WAYLAND_DEBUG", "client"}});
            EXPECT_TRUE(Eventually(
                [&] {
                    const std::string log = saver->stderrText();
                    return CountEvents(log, "wl_pointer", "enter") >= GetParam().enters &&
                           CountEvents(log, "wl_keyboard", "enter") > 0;
                },
                10s, 20ms))
                << pointerEvents(saver->stderrText()) << keyboardEvents(saver->stderrText());
            const std::string told = pointerEvents(saver->stderrText());
            if (told.find(entered) != std::string::npos) return saver;
            if (attempt == 2) {
                ADD_FAILURE() << "the pointer is never where the test put it:\n" << told;
                return saver;
            }
        }
    }

    std::unique_ptr<Compositor> compositor;
};

// Input the saver is told of, by the protocol object named, if any.
struct Input {
    const char* name;
    std::function<void(ScreenProbe&, Process&)> act;
    const char* interface;
    const char* event;
};

// The pointer at a distance from where the saver started.
Input moveBy(const char* name, int dx, int dy) {
    return {name, [dx, dy](ScreenProbe& x, Process&) { x.movePointer(startX + dx, startY + dy); }, "wl_pointer",
            "motion"};
}
// Keys pressed in order and released in reverse, as a combination is typed.
Input type(const char* name, std::vector<KeySym> keys) {
    return {name,
            [keys](ScreenProbe& x, Process&) {
                for (KeySym key : keys) x.key(key, true);
                for (auto key = keys.rbegin(); key != keys.rend(); ++key) x.key(*key, false);
            },
            "wl_keyboard", "key"};
}

// Acts, and waits until the saver was told.
void give(const Input& input, ScreenProbe& x, Process& saver) {
    const std::size_t before = input.interface ? CountEvents(saver.stderrText(), input.interface, input.event) : 0;
    input.act(x, saver);
    x.sync();
    if (!input.interface) return;
    EXPECT_TRUE(
        Eventually([&] { return CountEvents(saver.stderrText(), input.interface, input.event) > before; }, 5s, 20ms))
        << "the saver was not told:\n"
        << pointerEvents(saver.stderrText());
}

// In turn on one saver, each within five pixels of where the pointer was
// as the saver started: none of them ends it.
TEST_P(NestedSaverTest, FivePixelsAltXAndF10KeepIt) {
    auto saver = startSaver();
    for (const Input& input : {moveBy("OneRight", 1, 0), moveBy("FiveRight", 5, 0), moveBy("FiveUpLeft", -5, -5),
                               type("AltX", {XK_Alt_L, XK_x}), type("F10", {XK_F10})}) {
        SCOPED_TRACE(input.name);
        give(input, compositor->xServer(), *saver);
        ASSERT_FALSE(saver->waitFor(0ms)) << "it ended";
    }
    EXPECT_TRUE(saver->keepsRunningFor(lifetime))
        << pointerEvents(saver->stderrText()) << keyboardEvents(saver->stderrText());
}

// Each on a saver of its own, with the exit code it ends with: 0 for input,
// as on X11, and a signal's end by that signal.
TEST_P(NestedSaverTest, ASixthPixelALetterAndASignalEndIt) {
    const Input sigterm{"Sigterm", [](ScreenProbe&, Process& saver) { saver.signal(SIGTERM); }, nullptr, nullptr};
    const std::vector<std::pair<Input, int>> cases{{moveBy("SixRight", 6, 0), 0},
                                                   {moveBy("SixDown", 0, 6), 0},
                                                   {type("Letter", {XK_q}), 0},
                                                   {type("Space", {XK_space}), 0},
                                                   {sigterm, 128 + SIGTERM}};
    for (const auto& [input, status] : cases) {
        SCOPED_TRACE(input.name);
        auto saver = startSaver();
        give(input, compositor->xServer(), *saver);
        EXPECT_EQ(saver->waitFor(lifetime), status)
            << pointerEvents(saver->stderrText()) << keyboardEvents(saver->stderrText());
    }
}

// Black with the figure in the one colour of its latest tick, over whatever
// the desktop showed; the figure moves on through colours of its own.
TEST_P(NestedSaverTest, CoversTheOutputAndDrawsAndALostCompositorEndsItWithExitCodeOne) {
    auto saver = startSaver();
    std::set<std::set<Color>> pictures;
    std::set<Color> lit;
    const bool ticked = Eventually(
        [&] {
            const display::Image shot = compositor->screenshot();
            lit = std::set<Color>(shot.pixels.begin(), shot.pixels.end());
            if (lit.erase(0) == 0 || lit.size() != 1) return false;
            pictures.insert(lit);
            return pictures.size() >= 3;
        },
        10s, 100ms);
    EXPECT_TRUE(ticked) << pictures.size() << " pictures of the figure, " << lit.size() << " colours besides black";
    compositor->kill();
    EXPECT_EQ(saver->waitFor(5s), 1);
    EXPECT_NE(saver->stderrText().find("lost the connection to the Wayland compositor"), std::string::npos)
        << saver->stderrText();
}

// Neither weston nor KWin lets the cover keep the keyboard from a window that
// opens while it runs: the saver ends the moment it loses the keyboard, so a
// key typed afterwards goes to the window the user sees, not under the cover.
TEST_P(NestedSaverTest, AWindowOpenedDuringItEndsItBeforeAnyKeyReachesThatWindow) {
    auto saver = startSaver();
    auto other = compositor->start({"weston-eventdemo"}, "other.log", {{"WAYLAND_DEBUG", "client"}});
    EXPECT_EQ(saver->waitFor(10s), 0) << keyboardEvents(saver->stderrText());
    EXPECT_EQ(CountEvents(other->stderrText(), "wl_keyboard", "key"), 0u) << keyboardEvents(other->stderrText());
}

INSTANTIATE_TEST_SUITE_P(Desktops, NestedSaverTest,
                         testing::Values(Desktop{"Weston", Compositor::Kind::Weston, 2},
                                         Desktop{"KWin", Compositor::Kind::KWin, 1},
                                         Desktop{"Cage", Compositor::Kind::Cage, 2}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
