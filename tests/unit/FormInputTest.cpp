// Focus and the dialog keys of a form: where the focus goes on activation,
// Tab and the arrows, Enter and Esc, and the system menu's Alt+F4.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogFixture.h"
#include "winapi/Messages.h"

namespace dialog_test {
namespace {

namespace vk = display::vk;

class FormInputTest : public DialogFixture {
protected:
    // Gives "none" when nothing has focus, so a lost focus fails with a readable value.
    std::string Focus() { return dialog->ActiveControl() ? dialog->ActiveControl()->Name : "none"; }
};

TEST_F(FormInputTest, FirstActivationFocusesTheBoxWithItsTextSelected) {
    EXPECT_EQ(Focus(), "spnValue");
    EXPECT_EQ(dialog->activations, std::vector<std::string>{"spnValue"}) << "focused before OnActivate";
    EXPECT_EQ(dialog->spnValue->SelStart(), 0u);
    // A SelLength of 2 covers all of "10", the box's starting Value. Typing "4" then replaces it
    // rather than adding to it.
    EXPECT_EQ(dialog->spnValue->SelLength(), 2u);
    Type("4");
    EXPECT_EQ(dialog->spnValue->Text, "4");
}

TEST_F(FormInputTest, LaterActivationsGiveTheFocusBackToTheControlThatHadIt) {
    // Shift+Tab from the box wraps round to btnTest, the last control in tab order.
    ShiftTab();
    ASSERT_EQ(Focus(), "btnTest");
    // Deactivating and then reactivating runs OnActivate again. The focus must stay where it was,
    // not go back to the box.
    SetActiveWindow(0);
    SetActiveWindow(dialog->Handle());
    Settle();
    EXPECT_EQ(Focus(), "btnTest");

    Tab();
    // Clicking inside the box places the caret and clears the selection. The later check can then
    // show that activation selects the text again.
    ClickAt(display::Point{dialog->spnValue->Left + 4, dialog->spnValue->Top + 10});
    ASSERT_EQ(dialog->spnValue->SelLength(), 0u);
    SetActiveWindow(0);
    SetActiveWindow(dialog->Handle());
    Settle();
    EXPECT_EQ(Focus(), "spnValue");
    EXPECT_EQ(dialog->spnValue->SelLength(), 2u) << "activation selects the box's text again";
    // One entry per activation: the first when the dialog was shown, then one for each
    // reactivation.
    EXPECT_EQ(dialog->activations, (std::vector<std::string>{"spnValue", "btnTest", "spnValue"}));
}

TEST_F(FormInputTest, TabFollowsTheTabOrderBothWays) {
    struct Move {
        bool shift;
        const char* focus;  // afterwards
    };
    // The order follows TabOrder (box 0, OK 1, Cancel 2, Preview 3), not creation order, where
    // Cancel comes before OK. It wraps at both ends.
    const std::vector<Move> moves = {
        {false, "btnOK"},  {false, "btnCancel"}, {false, "btnTest"}, {false, "spnValue"},
        {true, "btnTest"}, {true, "btnCancel"},  {true, "btnOK"},    {true, "spnValue"},
    };
    for (const Move& m : moves) {
        if (m.shift) ShiftTab();
        else Tab();
        EXPECT_EQ(Focus(), m.focus);
    }
    EXPECT_TRUE(dialog->clicks.empty());
    EXPECT_EQ(dialog->spnValue->Text, "10");
}

TEST_F(FormInputTest, ArrowsMoveBetweenButtonsButActOnTheBox) {
    // On the buttons the arrows move the focus, and Left from OK reaches the box. In the box, Down
    // and Up step the value and Right keeps the focus there.
    const std::vector<std::pair<unsigned, const char*>> moves = {
        {vk::Right, "btnCancel"}, {vk::Down, "btnTest"},  {vk::Left, "btnCancel"}, {vk::Up, "btnOK"},
        {vk::Left, "spnValue"},   {vk::Down, "spnValue"}, {vk::Up, "spnValue"},    {vk::Right, "spnValue"},
    };
    Tab();
    for (const auto& [key, focus] : moves) {
        Key(key);
        EXPECT_EQ(Focus(), focus);
    }
    EXPECT_EQ(dialog->spnValue->Text, "10") << "Down stepped to 9, Up back to 10";
    EXPECT_TRUE(dialog->clicks.empty());
}

TEST_F(FormInputTest, EnterClicksTheFocusedButtonAndEscClicksCancel) {
    struct Case {
        int tabs;
        const char* enter;
    };
    for (const Case& c : {Case{1, "OK 10"}, Case{2, "Cancel 10"}, Case{3, "Preview 10"}}) {
        SCOPED_TRACE(c.enter);
        // Each round starts again from the box, so the number of tabs picks the button. The clicks
        // list is cleared only after tabbing.
        dialog->SetActiveControl(dialog->spnValue);
        for (int i = 0; i < c.tabs; ++i) Tab();
        dialog->clicks.clear();
        // Enter clicks the focused button. Esc clicks Cancel whichever control has the focus.
        // Neither key may beep.
        Key(vk::Return, 13);
        Key(vk::Escape, 27);
        EXPECT_EQ(dialog->clicks, (std::vector<std::string>{c.enter, "Cancel 10"}));
        EXPECT_EQ(screen->beeps(), 0);
    }
}

TEST_F(FormInputTest, EnterAndEscWithShiftOrCtrlHeldClickNothing) {
    Tab();
    // Tab puts the focus on btnOK. With a modifier held, Enter and Esc must neither click nor move
    // the focus.
    for (unsigned modifier : {vk::Shift, vk::Control}) {
        KeyWith(modifier, vk::Return, 13);
        KeyWith(modifier, vk::Escape, 27);
    }
    EXPECT_TRUE(dialog->clicks.empty());
    EXPECT_EQ(Focus(), "btnOK");
}

TEST_F(FormInputTest, AltF4ClosesADialogWithASystemMenu) {
    struct Case {
        const char* what;
        unsigned icons;
        display::Modifiers modifiers;
        bool closes;
    };
    for (const Case& c : {Case{"F4 alone", biSystemMenu, display::Modifiers{}, false},
                          Case{"no system menu", 0, display::Modifiers::Alt, false},
                          Case{"Alt+F4", biSystemMenu, display::Modifiers::Alt, true}}) {
        SCOPED_TRACE(c.what);
        // BorderIcons changes for each case on the same dialog. Only the last case closes it, so
        // an earlier close cannot hide a later result.
        dialog->BorderIcons = c.icons;
        // Typed straight to the display with the modifier flag, without a separate Alt key press.
        screen->typeKey(vk::F4, c.modifiers);
        Settle();
        EXPECT_EQ(app.Terminated(), c.closes);
    }
}

// A form without controls, as a saver window is, leaves every key to the program.
TEST_F(FormInputTest, FormWithoutControlsTakesNoDialogKeys) {
    TForm bare(nullptr);
    // IsDialogKey is asked directly with a bare WM_KEYDOWN message for each key the dialog would
    // otherwise claim.
    for (unsigned key : {vk::Tab, vk::Return, vk::Escape, vk::Left, vk::Right, vk::Up, vk::Down, vk::Space}) {
        MSG msg;
        msg.message = WM_KEYDOWN;
        msg.wParam = static_cast<WPARAM>(key);
        EXPECT_FALSE(bare.IsDialogKey(msg)) << key;
    }
}

}  // namespace
}  // namespace dialog_test
