// The settings dialog on cage, a kiosk nested in an X server of the test's
// own: cage puts every window at the top left corner of the screen and frames
// none, whether it answers the request for a frame with its own (-d) or not.
// The dialog's own frame and title show in both, and the dialog takes a
// click where it was aimed.
#include <gtest/gtest.h>

#include "Compositor.h"
#include "support/Eventually.h"
#include "support/Files.h"
#include "support/ScreenProbe.h"

using namespace std::chrono_literals;
using display::Color;

namespace {

constexpr Color black = 0, face = 0xC0C0C0, white = 0xFFFFFF, activeCaption = 0x800000;
constexpr auto patience = 10s;
// Where the client area starts inside the frame: its border and caption bar.
constexpr display::Point client{4, 23};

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
    // The middle of OK, in the client area.
    cage.xServer().movePointer(client.x + 50, client.y + 70);
    cage.xServer().button(1, true);
    cage.xServer().button(1, false);
    cage.xServer().sync();
    EXPECT_EQ(dialog->waitFor(patience), 0) << dialog->stderrText();
    EXPECT_EQ(ReadFile(windows / "Vorlanta.INI"), "[Config]\nSpeed=10\n");
}

INSTANTIATE_TEST_SUITE_P(Cage, CageDialogTest,
                         testing::Values(CageCase{"FramingNone", Compositor::Kind::Cage},
                                         CageCase{"GrantingFramesItDoesNotDraw", Compositor::Kind::CageDecorating}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
