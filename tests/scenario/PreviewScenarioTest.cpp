// Settings mode: the dialog previews the saver and ends with OK or Cancel.
#include "ProgramFixture.h"
#include "forms/TApplication.h"
#include "saver/Scrn.h"
#include "settings/Cfg.h"
#include "winapi/Cursor.h"
#include "winapi/Window.h"

namespace {
constexpr std::uint64_t ms = 1000;
}

class PreviewScenario : public ProgramFixture {};

// With no arguments the program runs in settings mode, so the dialog is shown and the saver form
// stays hidden.
TEST_F(PreviewScenario, TheDialogIsTheMainFormAndTheTitleIsTheFileName) {
    bool checked = false;
    screen->at(10 * ms, [&](display::HeadlessDisplay& s) {
        EXPECT_EQ(Application->MainForm(), CfgFrm);
        EXPECT_TRUE(CfgFrm->Visible());
        EXPECT_FALSE(ScrnFrm->Visible());
        // The title is "vorlanta" both in the program and on the display, which matches the file
        // name of the program path the fixture passes.
        EXPECT_EQ(Application->Title, "vorlanta");
        EXPECT_EQ(s.applicationTitle(), "vorlanta");
        checked = true;
        CfgFrm->btnCancel->Click();
    });
    EXPECT_EQ(run({}), 0);
    EXPECT_TRUE(checked);
}

TEST_F(PreviewScenario, InputHidesThePreviewAndTheSameFigureGoesOn) {
    // Fixes the pointer position before the preview starts, so a later move can be measured from
    // it.
    screen->movePointer({300, 300});
    std::int32_t colorAtFirstEnd = 0;
    screen->at(10 * ms, [](display::HeadlessDisplay&) {
        // Speed 9 is expected to give a 91 ms tick.
        CfgFrm->spnSpeed->SetValue(9);
        CfgFrm->btnTest->Click();
    });
    screen->at(500 * ms, [&](display::HeadlessDisplay& s) {
        EXPECT_TRUE(ScrnFrm->Visible());
        EXPECT_EQ(ScrnFrm->tmrTick->Interval(), 91);
        EXPECT_TRUE(s.cursorHidden());
        // This 20 px move must end the preview before 600 ms.
        s.movePointer({320, 300});
    });
    screen->at(600 * ms, [&](display::HeadlessDisplay& s) {
        EXPECT_FALSE(ScrnFrm->Visible()) << "the first qualifying input hides the preview at once";
        EXPECT_FALSE(s.cursorHidden());
        EXPECT_EQ(s.grabbed(), 0u);
        EXPECT_EQ(GetActiveWindow(), CfgFrm->Handle()) << "the dialog is active again";
        colorAtFirstEnd = Scrn::LineColor;
        // The colour starts at 16200000 and steps by 3 a tick; about 490 ms at 91 ms a tick gives
        // 5 steps, with 1 step of slack.
        EXPECT_NEAR((colorAtFirstEnd - 16200000) / 3, 490 / 91, 1);
        CfgFrm->spnSpeed->SetValue(1);
        CfgFrm->btnTest->Click();
    });
    screen->at(2000 * ms, [&](display::HeadlessDisplay& s) {
        EXPECT_EQ(ScrnFrm->tmrTick->Interval(), 811);
        // 1.4 s at 811 ms a tick: one more colour step on the same counter.
        EXPECT_EQ(Scrn::LineColor, colorAtFirstEnd + 3);
        s.pressKey('A', display::Modifiers{}, U'a');
    });
    screen->at(2100 * ms, [](display::HeadlessDisplay&) {
        EXPECT_FALSE(ScrnFrm->Visible());
        CfgFrm->btnCancel->Click();
    });
    EXPECT_EQ(run({}), 0);
    // ShowCursor(FALSE) returns the count after lowering it, so -1 means the count was back at 0
    // and every hide had been matched by a show.
    EXPECT_EQ(ShowCursor(FALSE), -1);
}

TEST_F(PreviewScenario, TheWatchMeasuresFromEachPreviewsOwnStart) {
    screen->movePointer({100, 100});
    screen->at(10 * ms, [](display::HeadlessDisplay&) { CfgFrm->btnTest->Click(); });
    screen->at(50 * ms, [](display::HeadlessDisplay& s) { s.movePointer({200, 100}); });
    // Starting a second preview sets a new start point for measuring pointer moves.
    screen->at(60 * ms, [](display::HeadlessDisplay&) { CfgFrm->btnTest->Click(); });
    // 4 px from where the second preview started, 104 px from the first.
    screen->at(100 * ms, [](display::HeadlessDisplay& s) { s.movePointer({204, 100}); });
    bool stillShown = false;
    screen->at(150 * ms, [&](display::HeadlessDisplay&) {
        stillShown = ScrnFrm->Visible();
        CfgFrm->btnCancel->Click();
    });
    EXPECT_EQ(run({}), 0);
    // The preview is still showing, so the small move was measured from the second start and did
    // not count as input.
    EXPECT_TRUE(stillShown);
}
