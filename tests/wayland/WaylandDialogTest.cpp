// The settings dialog of the built executable as a native Wayland client: on
// a headless sway, which frames it, and on a headless weston, where it draws
// its own frame.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <set>

#include "Compositor.h"
#include "support/DialogKeys.h"
#include "support/Eventually.h"
#include "support/Files.h"
#include "support/ScreenProbe.h"
#include "support/XvfbServer.h"

using namespace std::chrono_literals;
using display::Color;
using display::Image;

namespace {

const std::string dialogTitle = "Vorlanta Settings";
constexpr display::Size dialogSize{216, 95};
constexpr Color face = 0xC0C0C0;
constexpr auto patience = 10s;
}  // namespace

class SwayDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        skipWithoutTools(Compositor::Kind::Sway);
        if (IsSkipped()) return;
        sway = std::make_unique<Compositor>(Compositor::Kind::Sway, 1, scale);
        windows = sway->userFolder("windows");
    }

    // Settings mode, on Wayland because a Wayland display is named.
    std::unique_ptr<Process> startDialog(const std::vector<std::string>& arguments = {}) {
        std::vector<std::string> argv{sway->program(VORLANTA_EXECUTABLE)};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return sway->start(argv, "vorlanta.log", {{"WINDIR", windows.string()}});
    }
    Compositor::Toplevel awaitToplevel(const std::string& title) {
        std::optional<Compositor::Toplevel> shown;
        Eventually([&] { return (shown = sway->toplevel(title)).has_value() && shown->focused; }, patience, 50ms);
        if (!shown || !shown->focused) ADD_FAILURE() << "no window \"" << title << "\" with the keyboard";
        return shown.value_or(Compositor::Toplevel{});
    }
    std::optional<std::string> settingsFile() const {
        const auto file = windows / "Vorlanta.INI";
        if (!std::filesystem::exists(file)) return std::nullopt;
        return ReadFile(file);
    }
    bool covered() const { return sway->screenshot().at(5, 5) == 0; }

    int scale = 1;  // the output's pixels per point
    std::unique_ptr<Compositor> sway;
    std::filesystem::path windows;
};

// Sway floats a window of a fixed size and frames it on request.
TEST_F(SwayDialogTest, AppearsAsAFramedToplevelOfItsOwnSizeWithItsTitle) {
    auto dialog = startDialog();
    const Compositor::Toplevel shown = awaitToplevel(dialogTitle);
    EXPECT_EQ(shown.content.width, dialogSize.width);
    EXPECT_EQ(shown.content.height, dialogSize.height);
    EXPECT_TRUE(shown.serverFrame);
    EXPECT_TRUE(Eventually([&] { return sway->screenshot().at(shown.content.x + 2, shown.content.y + 2) == face; },
                           patience, 50ms))
        << shown.content.x << "," << shown.content.y;
    sway->type({"Tab", "Escape"});
    EXPECT_EQ(dialog->waitFor(patience), 0) << dialog->stderrText();
}

class SwayDialogKeysTest : public SwayDialogTest, public ::testing::WithParamInterface<DialogKeys> {};

TEST_P(SwayDialogKeysTest, StoreWhatTheyStoreOnX) {
    auto dialog = startDialog();
    awaitToplevel(dialogTitle);
    sway->type(GetParam().keys);
    EXPECT_EQ(dialog->waitFor(patience), 0) << dialog->stderrText();
    EXPECT_EQ(settingsFile(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Keys, SwayDialogKeysTest, ::testing::ValuesIn(dialogKeyCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The dialog comes back with the focus where it was: Return on Preview
// previews again.
TEST_F(SwayDialogTest, PreviewCoversTheOutputAndASixPixelMoveBringsTheDialogBack) {
    auto dialog = startDialog();
    awaitToplevel(dialogTitle);
    for (int round = 0; round < 2; ++round) {
        sway->type(round == 0 ? std::vector<std::string>{"Tab", "Tab", "Tab", "Return"}
                              : std::vector<std::string>{"Return"});
        ASSERT_TRUE(Eventually([&] { return covered(); }, patience, 50ms)) << "round " << round;
        sway->swaymsg({"seat", "-", "cursor", "move", "1", "0"});  // where the watch starts
        sway->swaymsg({"seat", "-", "cursor", "move", "6", "0"});
        ASSERT_TRUE(Eventually([&] { return !covered(); }, patience, 50ms)) << "round " << round;
        awaitToplevel(dialogTitle);
    }
    sway->type({"Escape"});
    EXPECT_EQ(dialog->waitFor(patience), 0) << dialog->stderrText();
    EXPECT_EQ(settingsFile(), std::nullopt);
}

// The box belongs to the dialog, which takes no keys while the box is up: a
// click on the dialog gives the keyboard back to the box, and the digit typed
// then changes nothing.
TEST_F(SwayDialogTest, AFailedWriteShowsTheErrorBoxAndTheDialogWaitsForIt) {
    const std::string before = "[Config]\nSpeed=3\n";
    WriteFile(windows / "Vorlanta.INI", before);
    chmod((windows / "Vorlanta.INI").c_str(), 0444);
    chown((windows / "Vorlanta.INI").c_str(), 65534, 65534);
    chown(windows.c_str(), 0, 0);  // so that the file cannot be replaced either
    auto dialog = startDialog();
    awaitToplevel(dialogTitle);
    sway->type({"Tab", "Return"});
    awaitToplevel("vorlanta");  // the application's title, from the program's file name
    // Sway puts the box right over the dialog: the dialog moves aside first.
    sway->swaymsg({"[title=\"" + dialogTitle + "\"]", "move", "position", "0", "0"});
    const Compositor::Toplevel shown = *sway->toplevel(dialogTitle);
    EXPECT_FALSE(shown.focused);
    sway->swaymsg(
        {"seat", "-", "cursor", "set", std::to_string(shown.content.x + 20), std::to_string(shown.content.y + 20)});
    sway->swaymsg({"seat", "-", "cursor", "press", "button1"});
    sway->swaymsg({"seat", "-", "cursor", "release", "button1"});
    awaitToplevel("vorlanta");
    sway->type({"7", "Return"});
    awaitToplevel(dialogTitle);
    sway->type({"Escape"});
    EXPECT_EQ(dialog->waitFor(patience), 0) << dialog->stderrText();
    EXPECT_EQ(settingsFile(), before);
}

// The same program on an X server of the test's own with no window manager,
// where the dialog opens in the middle of the screen; read once it is drawn
// (two readings alike, not only the background).
std::vector<Color> dialogOnX(const std::filesystem::path& folder) {
    XvfbServer x((folder / "xvfb.log").string(), "1024x768x24");
    ScreenProbe probe(x.name());
    Process dialog({VORLANTA_EXECUTABLE},
                   {{"DISPLAY", x.name()}, {"WAYLAND_DISPLAY", std::nullopt}, {"WINDIR", folder.string()}},
                   (folder / "x.log").string());
    const display::Rect client{(1024 - dialogSize.width) / 2, (768 - dialogSize.height) / 2, dialogSize.width,
                               dialogSize.height};
    std::vector<Color> shown;
    Eventually(
        [&] {
            const std::vector<Color> before = shown;
            shown = probe.colors(client);
            return shown == before && std::count(shown.begin(), shown.end(), face) < std::ssize(shown) / 2;
        },
        patience, 100ms);
    return shown;
}

// The same fonts, drawn by the program on Wayland and by the X server on X,
// give the same pixels; only the caret, which blinks, may differ.
TEST_F(SwayDialogTest, LooksAsOnX) {
    const std::vector<Color> onX = dialogOnX(sway->userFolder("x"));
    auto dialog = startDialog();
    const Compositor::Toplevel shown = awaitToplevel(dialogTitle);
    const auto differing = [&] {
        const Image shot = sway->screenshot();
        int count = 0;
        for (int y = 0; y < dialogSize.height; ++y)
            for (int x = 0; x < dialogSize.width; ++x)
                count += shot.at(shown.content.x + x, shown.content.y + y) != onX[y * dialogSize.width + x];
        return count;
    };
    int count = 0;
    Eventually([&] { return (count = differing()) <= 30; }, patience, 100ms);
    EXPECT_LE(count, 30);
    sway->type({"Tab", "Escape"});
    EXPECT_EQ(dialog->waitFor(patience), 0) << dialog->stderrText();
}

class SwayScaledDialogTest : public SwayDialogTest {
protected:
    SwayScaledDialogTest() { scale = 2; }
};

// At two pixels per point the dialog is laid out as for 192 dpi, drawn
// pixel for pixel, and a click lands where it was aimed.
TEST_F(SwayScaledDialogTest, IsDrawnAtTheOutputsScaleAndTakesClicksThere) {
    auto dialog = startDialog();
    const Compositor::Toplevel shown = awaitToplevel(dialogTitle);
    EXPECT_EQ(shown.content.width, dialogSize.width);
    EXPECT_EQ(shown.content.height, dialogSize.height);
    const display::Point corner{2 * shown.content.x, 2 * shown.content.y};  // pixels: twice the points
    Image shot;
    EXPECT_TRUE(Eventually([&] { return (shot = sway->screenshot()).at(corner.x, corner.y) == face; }, patience, 50ms));
    // OK's black outline at 96 dpi runs from (8, 48) to (104, 88); at 192 it
    // starts at twice that, one pixel wide.
    EXPECT_EQ(shot.at(corner.x + 16, corner.y + 130), Color{0});
    EXPECT_EQ(shot.at(corner.x + 17, corner.y + 130), Color{0xFFFFFF});
    // The middle of OK, in points.
    sway->swaymsg(
        {"seat", "-", "cursor", "set", std::to_string(shown.content.x + 50), std::to_string(shown.content.y + 70)});
    sway->swaymsg({"seat", "-", "cursor", "press", "button1"});
    sway->swaymsg({"seat", "-", "cursor", "release", "button1"});
    EXPECT_EQ(dialog->waitFor(patience), 0) << dialog->stderrText();
    EXPECT_EQ(settingsFile(), "[Config]\nSpeed=10\n");
}

// Weston frames no window: the dialog draws its own, 4 pixels wide (a black
// outer line, two of the face colour, a black inner line) with a caption bar
// of 18 and a line below it, the close box at its left. On an output of scale
// 2 every one of those pixels is a sharp square of four, and the title is
// written at that scale, not stretched.
class WestonDialogTest : public ::testing::TestWithParam<int> {};

TEST_P(WestonDialogTest, DrawsItsOwnFrameAtTheOutputsScale) {
    skipWithoutTools(Compositor::Kind::Weston);
    if (::testing::Test::IsSkipped()) return;
    const int s = GetParam();
    Compositor weston(Compositor::Kind::Weston, 1, s);
    auto dialog = weston.start({weston.program(VORLANTA_EXECUTABLE)}, "vorlanta.log",
                               {{"WINDIR", weston.userFolder("windows").string()}});
    constexpr Color black = 0;
    Image shot;
    std::optional<display::Point> corner;
    Eventually(
        [&] {
            shot = weston.screenshot();
            for (int y = 0; y + 30 * s <= shot.height && !corner; ++y)
                for (int x = 0; x + 30 * s <= shot.width && !corner; ++x)
                    if (shot.at(x, y) == black && shot.at(x + s - 1, y + s - 1) == black &&
                        shot.at(x + s, y + s) == face && shot.at(x + 4 * s, y + 23 * s) == face)
                        corner = display::Point{x, y};
            return corner.has_value();
        },
        patience, 100ms);
    ASSERT_TRUE(corner) << dialog->stderrText();
    // Every pixel of the frame's point at x, y (points from its corner).
    const auto at = [&](int x, int y) {
        std::set<Color> seen;
        for (int dy = 0; dy < s; ++dy)
            for (int dx = 0; dx < s; ++dx) seen.insert(shot.at(corner->x + x * s + dx, corner->y + y * s + dy));
        return seen;
    };
    using Colors = std::set<Color>;
    EXPECT_EQ(at(0, 60), Colors{black}) << "the outer line";
    EXPECT_EQ(at(1, 60), Colors{face}) << "the border";
    EXPECT_EQ(at(3, 60), Colors{black}) << "the inner line";
    EXPECT_EQ(at(100, 22), Colors{black}) << "the line below the caption";
    const Colors caption = at(23, 5);
    EXPECT_TRUE(caption == Colors{0x800000} || caption == Colors{0xFFFFFF}) << "the caption, active or not";
    EXPECT_EQ(at(5, 5), Colors{face}) << "the close box";
    EXPECT_EQ(at(22, 10), Colors{black}) << "the close box's right edge";
    // The title's letters: written at the output's scale, some square of
    // pixels holds more than one colour.
    bool finer = false;
    for (int y = 4; y < 22 && !finer; ++y)
        for (int x = 23; x < 200 && !finer; ++x) finer = at(x, y).size() > 1;
    EXPECT_EQ(finer, s > 1) << "the title is drawn at the output's scale";
    dialog->signal(SIGTERM);
    EXPECT_TRUE(dialog->waitFor(patience).has_value());
}

INSTANTIATE_TEST_SUITE_P(Scales, WestonDialogTest, ::testing::Values(1, 2),
                         [](const auto& info) { return "Scale" + std::to_string(info.param); });
