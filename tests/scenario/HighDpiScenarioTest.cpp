// The settings dialog and the error box on desktops set to more than 96
// pixels per inch: both grow by the ratio, in quarter steps.
#include <filesystem>

#include "ProgramFixture.h"
#include "display/Keys.h"
#include "forms/SpinArrows.h"
#include "forms/TApplication.h"
#include "forms/TSpinEdit.h"
#include "settings/Cfg.h"
#include "support/ErrorBoxWatch.h"
#include "winapi/Window.h"

namespace {

constexpr std::uint64_t ms = 1000;

struct DpiCase {
    int dpi;
    display::Size dialog;
    int okHeight;     // designed 41
    int glyph;        // the Preview glyph, designed 16 x 16
    int fontHeight;   // designed 13
    int boxMargin;    // designed 16
    int stopSign;     // designed 32 x 32
    int arrowColumn;  // the speed box's arrows, designed 15 wide
};
void PrintTo(const DpiCase& c, std::ostream* os) { *os << c.dpi << " dpi"; }

display::WindowId shownBox(display::HeadlessDisplay& s) {
    for (display::WindowId id : s.shownWindows())
        if (s.spec(id).kind == display::WindowKind::ErrorBox) return id;
    return 0;
}

}  // namespace

class HighDpiScenario : public ProgramFixture, public ::testing::WithParamInterface<DpiCase> {};

TEST_P(HighDpiScenario, TheDialogAndTheErrorBoxGrowByTheResolutionOver96) {
    const DpiCase& c = GetParam();
    screen->setPixelsPerInch(c.dpi);
    ErrorBoxWatch watch(*screen, 5000 * ms);
    screen->at(5 * ms, [&](display::HeadlessDisplay& s) {
        // A click just inside the arrow column's left edge, on the down arrow.
        const display::Rect at = s.windowBounds(GetWindowSurface(CfgFrm->Handle()));
        const TSpinEdit& box = *CfgFrm->spnSpeed;
        s.movePointer(
            {at.x + box.Left + box.Width - SpinBoxBorder - c.arrowColumn, at.y + box.Top + box.Height * 3 / 4});
        s.pressButton(1);
        s.releaseButton(1);
    });
    display::Rect dialog;
    int okHeight = 0, glyphWidth = 0, glyphHeight = 0, fontHeight = 0, speed = 0;
    screen->at(10 * ms, [&](display::HeadlessDisplay& s) {
        speed = CfgFrm->spnSpeed->Value();
        dialog = s.windowBounds(GetWindowSurface(CfgFrm->Handle()));
        okHeight = CfgFrm->btnOK->Height;
        glyphWidth = CfgFrm->btnTest->Glyph.width;
        glyphHeight = CfgFrm->btnTest->Glyph.height;
        fontHeight = -CfgFrm->Font.Height;
        std::filesystem::create_directory(settingsFile());
        CfgFrm->btnOK->Click();
    });
    display::Point stopAt{-1, -1};
    screen->at(20 * ms, [&](display::HeadlessDisplay& s) {
        const display::WindowId box = shownBox(s);
        ASSERT_NE(box, 0u);
        for (const auto& t : s.texts())
            if (t.window == box && t.text != "OK") stopAt = t.at;
        s.typeKey(display::vk::Return);
        CfgFrm->btnCancel->Click();
    });
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ((display::Size{dialog.width, dialog.height}), c.dialog);
    EXPECT_EQ(okHeight, c.okHeight);
    EXPECT_EQ(glyphWidth, 2 * c.glyph) << "both images of the strip";
    EXPECT_EQ(glyphHeight, c.glyph);
    EXPECT_EQ(fontHeight, c.fontHeight);
    // The text starts a margin right of the sign, which starts a margin in.
    EXPECT_EQ(stopAt.x, c.boxMargin + c.stopSign + c.boxMargin);
    EXPECT_EQ(speed, 9) << "the click missed the down arrow";
}

INSTANTIATE_TEST_SUITE_P(Resolutions, HighDpiScenario,
                         ::testing::Values(DpiCase{96, {216, 95}, 41, 16, 13, 16, 32, 15},
                                           DpiCase{72, {216, 95}, 41, 16, 13, 16, 32, 15},
                                           DpiCase{120, {270, 119}, 51, 20, 16, 20, 40, 19},
                                           DpiCase{192, {432, 190}, 82, 32, 26, 32, 64, 30}),
                         [](const auto& info) { return std::to_string(info.param.dpi); });
