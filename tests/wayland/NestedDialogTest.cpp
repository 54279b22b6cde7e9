// The settings dialog on compositors nested in an X server of the test's own,
// where the screen is read back and a click is real. On cage, a kiosk that
// puts every window at the top left corner of the screen and frames none,
// whether it answers the request for a frame with its own (-d) or not, the
// dialog's own frame and title show in both. KWin frames it itself.
#include <gtest/gtest.h>

#include <set>

#include "Compositor.h"
#include "support/Eventually.h"
#include "support/Files.h"
#include "support/ProtocolLog.h"
#include "support/ScreenProbe.h"

using namespace std::chrono_literals;
using display::Color;

namespace {

constexpr Color black = 0, face = 0xC0C0C0, white = 0xFFFFFF, activeCaption = 0x800000;
constexpr auto patience = 10s;
// Where the client area starts inside the frame: its border and caption bar.
constexpr display::Point client{4, 23};

// A click on the middle of OK, at `window` on the screen, stores the speed shown.
void clickOk(const Compositor& compositor, display::Point window, Process& dialog,
             const std::filesystem::path& windows) {
    compositor.xServer().movePointer(window.x + 50, window.y + 70);
    compositor.xServer().button(1, true);
    compositor.xServer().button(1, false);
    compositor.xServer().sync();
    EXPECT_EQ(dialog.waitFor(patience), 0) << dialog.stderrText();
    EXPECT_EQ(ReadFile(windows / "Vorlanta.INI"), "[Config]\nSpeed=10\n");
}

struct CageCase {
    const char* name;
    Compositor::Kind kind;
};
void PrintTo(const CageCase& c, std::ostream* os) { *os << c.name; }

class CageDialogTest : public testing::TestWithParam<CageCase> {};

TEST_P(CageDialogTest, ShowsItsFrameAndTitleAtTheCornerAndTakesAClick) {
    skipWithoutTools(GetParam().kind, {"Xvfb"});
    if (IsSkipped()) return;
    Compositor cage(GetParam().kind, 1, 1, Compositor::Host::Xvfb);
    const std::filesystem::path windows = cage.userFolder("windows");
    auto dialog = cage.start({cage.program(VORLANTA_EXECUTABLE)}, "vorlanta.log", {{"WINDIR", windows.string()}});
    display::Image shot;
    const bool framed = Eventually(
        [&] {
            shot = cage.screenshot();
            return shot.at(0, 0) == black && shot.at(1, 1) == face && shot.at(23, 5) == activeCaption &&
                   shot.at(client.x + 2, client.y + 2) == face;
        },
        patience, 100ms);
    ASSERT_TRUE(framed) << "at the corner " << std::hex << shot.at(0, 0) << ", " << shot.at(1, 1) << ", the caption "
                        << shot.at(23, 5) << ", the client area " << shot.at(client.x + 2, client.y + 2) << "\n"
                        << dialog->stderrText();
    // The title, in white letters on the caption bar right of the close box.
    int lettered = 0;
    for (int y = 4; y < 20; ++y)
        for (int x = 24; x < 200; ++x) lettered += shot.at(x, y) == white;
    EXPECT_GT(lettered, 50) << "white pixels of the title";
    clickOk(cage, client, *dialog, windows);
}

INSTANTIATE_TEST_SUITE_P(Cage, CageDialogTest,
                         testing::Values(CageCase{"FramingNone", Compositor::Kind::Cage},
                                         CageCase{"GrantingFramesItDoesNotDraw", Compositor::Kind::CageDecorating}),
                         [](const auto& info) { return info.param.name; });

// KWin (with its Breeze decoration) draws a title bar above the window and
// the dialog draws no frame of its own; KWin places the window, so the test
// finds its top left corner, the first pixel of the dialog's face.
TEST(KWinDialogTest, IsFramedByKWinAndTakesAClick) {
    skipWithoutTools(Compositor::Kind::KWin, {"Xvfb"});
    if (testing::Test::IsSkipped()) return;
    Compositor kwin(Compositor::Kind::KWin, 1, 1, Compositor::Host::Xvfb);
    const std::filesystem::path windows = kwin.userFolder("windows");
    auto dialog = kwin.start({kwin.program(VORLANTA_EXECUTABLE)}, "vorlanta.log",
                             {{"WINDIR", windows.string()}, {"WAYLAND_DEBUG", "client"}});
    display::Image shot;
    std::optional<display::Point> corner;
    Eventually(
        [&] {
            shot = kwin.screenshot();
            for (int y = 0; y < shot.height && !corner; ++y)
                for (int x = 0; x < shot.width && !corner; ++x)
                    if (shot.at(x, y) == face) corner = display::Point{x, y};
            return corner && shot.at(corner->x + 215, corner->y + 94) == face;
        },
        patience, 100ms);
    ASSERT_TRUE(corner) << dialog->stderrText();
    EXPECT_EQ(CountEvents(dialog->stderrText(), "zxdg_toplevel_decoration_v1", "configure"), 1u);
    EXPECT_EQ(dialog->stderrText().find("set_window_geometry"), std::string::npos) << "a frame of the dialog's own";
    std::set<Color> titleBar;
    for (int y = corner->y - 24; y < corner->y - 4; ++y)
        for (int x = 0; x < 216; ++x) titleBar.insert(shot.at(corner->x + x, y));
    EXPECT_FALSE(titleBar.contains(black)) << "KWin's title bar right above the window";
    EXPECT_GT(titleBar.size(), 1u) << "the title written on it";
    clickOk(kwin, *corner, *dialog, windows);
}

}  // namespace
