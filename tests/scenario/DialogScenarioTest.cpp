// The settings dialog driven by the keyboard, as a user would, from start to end.
#include <filesystem>

#include "ProgramFixture.h"
#include "display/Keys.h"
#include "forms/TApplication.h"
#include "saver/Scrn.h"
#include "settings/Cfg.h"
#include "support/Files.h"
#include "winapi/Window.h"

namespace {

// Scheduled times are in microseconds, so 10 * ms is 10 000, i.e. 10 ms of the display's clock.
constexpr std::uint64_t ms = 1000;

// Sends one key press and release together with the character it types; text stays 0 for keys that
// type nothing.
void type(display::HeadlessDisplay& s, unsigned key, display::Modifiers modifiers = display::Modifiers{},
          char32_t text = 0) {
    s.typeKey(key, modifiers, text);
}

}  // namespace

class DialogScenario : public ProgramFixture {};

TEST_F(DialogScenario, TheFirstActivationFocusesTheSpeedBoxWithItsTextSelected) {
    bool checked = false;
    // Each callback runs at its time while run() is still inside the program, and each test ends
    // the program itself.
    screen->at(10 * ms, [&](display::HeadlessDisplay&) {
        EXPECT_EQ(CfgFrm->ActiveControl(), CfgFrm->spnSpeed);
        EXPECT_EQ(CfgFrm->spnSpeed->SelStart(), 0u);
        EXPECT_EQ(CfgFrm->spnSpeed->SelLength(), CfgFrm->spnSpeed->Text.size());
        checked = true;
        CfgFrm->btnCancel->Click();
    });
    EXPECT_EQ(run({}), 0);
    // Fails the test if the callback never ran, because the program ended before 10 ms.
    EXPECT_TRUE(checked);
}

TEST_F(DialogScenario, TabCyclesThroughTheControlsInTabOrder) {
    std::vector<std::string> seen;  // by name: the forms are gone once the run ends
    // Five snapshots at 10 to 50 ms, each taken before its own Tab, so the list starts at the
    // focused box and must wrap back to it.
    for (int i = 1; i <= 5; ++i) {
        screen->at(i * 10 * ms, [&seen](display::HeadlessDisplay& s) {
            // Falls back to "none" so that a moment with no active control is recorded instead of
            // dereferencing null.
            seen.push_back(CfgFrm->ActiveControl() ? CfgFrm->ActiveControl()->Name : "none");
            type(s, display::vk::Tab, display::Modifiers{}, U'\t');
        });
    }
    screen->at(100 * ms, [](display::HeadlessDisplay&) { CfgFrm->btnCancel->Click(); });
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"spnSpeed", "btnOK", "btnCancel", "btnTest", "spnSpeed"}));
}

TEST_F(DialogScenario, EnterInTheSpeedBoxBeepsAndDoesNothingElse) {
    int beepsBefore = 0;
    bool stillOpen = false;
    screen->at(10 * ms, [&](display::HeadlessDisplay& s) {
        // Reads the count first so that only the beep from this Enter is compared.
        beepsBefore = s.beeps();
        type(s, display::vk::Return, display::Modifiers{}, U'\r');
    });
    screen->at(20 * ms, [&](display::HeadlessDisplay& s) {
        EXPECT_EQ(s.beeps(), beepsBefore + 1);
        // Both halves are needed: the dialog did not close, and the saver form was not shown as a
        // preview.
        stillOpen = CfgFrm->Visible() && !ScrnFrm->Visible();
        CfgFrm->btnCancel->Click();
    });
    EXPECT_EQ(run({}), 0);
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(std::filesystem::exists(settingsFile())) << "Enter must not reach OK";
}

TEST_F(DialogScenario, TabToOkAndEnterSavesAndEnds) {
    screen->at(10 * ms, [](display::HeadlessDisplay& s) {
        type(s, '7', display::Modifiers{}, U'7');  // replaces the selected 10
        // One Tab moves focus from the speed box to OK, so the Enter presses OK.
        type(s, display::vk::Tab, display::Modifiers{}, U'\t');
        type(s, display::vk::Return, display::Modifiers{}, U'\r');
    });
    EXPECT_EQ(run({}), 0);
    // OK ends the run inside this callback, so the clock never passes 10 ms.
    EXPECT_EQ(screen->monotonicMicros(), 10 * ms);
    EXPECT_EQ(ReadFile(settingsFile()), "[Config]\nSpeed=7\n");
}

TEST_F(DialogScenario, EscEndsFromAButtonButNotFromTheSpeedBox) {
    bool openAfterEscInBox = false;
    screen->at(10 * ms,
               [](display::HeadlessDisplay& s) { type(s, display::vk::Escape, display::Modifiers{}, U'\x1b'); });
    screen->at(20 * ms, [&](display::HeadlessDisplay& s) {
        openAfterEscInBox = CfgFrm->Visible();
        // After one Tab the focus is on OK, where Escape ends the run without saving.
        type(s, display::vk::Tab, display::Modifiers{}, U'\t');
        type(s, display::vk::Escape, display::Modifiers{}, U'\x1b');
    });
    EXPECT_EQ(run({}), 0);
    EXPECT_TRUE(openAfterEscInBox);
    EXPECT_EQ(screen->monotonicMicros(), 20 * ms);
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

TEST_F(DialogScenario, EachPreviewRunsAtTheBoxSpeedAndReturnsToPreview) {
    // Puts the pointer at a fixed spot before the previews, which endPreview ends with a key.
    screen->movePointer({50, 50});
    std::vector<int> intervals;
    std::vector<std::string> focusAfter;
    bool activeAfter = true;
    auto preview = [](display::HeadlessDisplay& s, char32_t digit) {
        type(s, digit, display::Modifiers{}, digit);  // replaces the selected text
        for (int i = 0; i < 3; ++i) type(s, display::vk::Tab, display::Modifiers{}, U'\t');  // OK, Cancel, Preview
        type(s, display::vk::Return, display::Modifiers{}, U'\r');
    };
    auto endPreview = [&](display::HeadlessDisplay& s) {
        // Records -1 if the preview was not showing, so a missed preview shows up in the list.
        intervals.push_back(ScrnFrm->Visible() ? ScrnFrm->tmrTick->Interval() : -1);
        s.pressKey('X');  // ends the preview; the key-up then goes to the dialog
        s.releaseKey('X');
    };
    auto afterPreview = [&](display::HeadlessDisplay&) {
        // Stays true only if every check finds the dialog active.
        activeAfter = activeAfter && GetActiveWindow() == CfgFrm->Handle();
        focusAfter.push_back(CfgFrm->ActiveControl() ? CfgFrm->ActiveControl()->Name : "none");
    };
    screen->at(10 * ms, [&](display::HeadlessDisplay& s) { preview(s, U'3'); });
    screen->at(50 * ms, endPreview);
    screen->at(60 * ms, [&](display::HeadlessDisplay& s) {
        afterPreview(s);
        // Shift is held down around the three Shift+Tabs, which walk back from Preview through
        // Cancel and OK to the speed box.
        s.pressKey(display::vk::Shift, display::Modifiers::Shift);
        for (int i = 0; i < 3; ++i) type(s, display::vk::Tab, display::Modifiers::Shift, U'\t');  // back to the box
        s.releaseKey(display::vk::Shift);
        preview(s, U'8');
    });
    screen->at(100 * ms, endPreview);
    screen->at(110 * ms, [&](display::HeadlessDisplay& s) {
        afterPreview(s);
        CfgFrm->btnCancel->Click();
    });
    EXPECT_EQ(run({}), 0);
    // The expected intervals fit 901 - 90 × speed: speed 3 gives 631 and speed 8 gives 181.
    EXPECT_EQ(intervals, (std::vector<int>{631, 181}));
    // After each preview the focus returns to the Preview button that started it.
    EXPECT_EQ(focusAfter, (std::vector<std::string>{"btnTest", "btnTest"}));
    EXPECT_TRUE(activeAfter);
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}
