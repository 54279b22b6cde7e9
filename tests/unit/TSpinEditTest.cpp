/*
 * Drives the dialog's TSpinEdit through keyboard and mouse input, and checks its text, value,
 * selection, beeps and drawing. DialogFixture supplies the dialog, the simulated screen and the
 * input helpers. As the tables show, the box holds values from 1 to 10 and clamps to that range
 * when the focus leaves and when it steps. All rows of a table share one fixture, so each row
 * first resets the text or enters the box again. The timed tests move a virtual clock with
 * RunUntil.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogFixture.h"
#include "forms/DecimalSeparator.h"
#include "forms/TSpinEdit.h"

namespace dialog_test {
namespace {

using display::vk::Down;
using display::vk::Up;

class TSpinEditTest : public DialogFixture {
protected:
    // Shorthand for the dialog's spin edit, the control every test acts on.
    TSpinEdit& box() { return *dialog->spnValue; }
    // Tab from OK back into the box, which selects its text.
    void EnterBoxByKeyboard() {
        // Starting from OK and tabbing back is the keyboard route that selects the text; the
        // assertion stops the test if the tab order does not lead into the box.
        dialog->SetActiveControl(dialog->btnOK);
        ShiftTab();
        ASSERT_EQ(dialog->ActiveControl(), &box());
    }
    // A point on the box's text line, x pixels from its left edge; 10 pixels down lands inside the
    // text.
    display::Point TextPoint(int x) const {
        return display::Point{dialog->spnValue->Left + x, dialog->spnValue->Top + 10};
    }
};

// ---- leaving the box --------------------------------------------------------------------

struct LeaveCase {
    std::string typed;
    std::string kept;  // the text once the focus has left
    int value;
};

// Numbers are clamped when the focus leaves: 25 becomes 10, and 0 or -3 become 1. Text that is no
// number, including one past the int range, stays as typed, and Value then reports 1.
TEST_F(TSpinEditTest, LeavingTheBoxClampsNumbersAndKeepsTextThatIsNoNumber) {
    const std::string separator = DecimalSeparator();
    const std::vector<LeaveCase> cases = {
        {"25", "10", 10},
        {"0", "1", 1},
        {"-3", "1", 1},
        {"7", "7", 7},
        {"+8", "+8", 8},
        {"", "", 1},
        {"-", "-", 1},
        {"+", "+", 1},
        {"1" + separator + "5", "1" + separator + "5", 1},
        {"99999999999", "99999999999", 1},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE("typed '" + c.typed + "'");
        EnterBoxByKeyboard();
        // An empty typed text is made with Backspace over the text selected on entry, since typing
        // nothing presses no key.
        if (c.typed.empty()) Key(display::vk::Back, 8);
        else if (separator.size() == 1 || c.typed.find(separator) == std::string::npos) Type(c.typed);
        else continue;  // a separator of several bytes cannot be typed as one key here
        EXPECT_EQ(box().Text, c.typed) << "nothing changes while the box has the focus";
        // Tab moves the focus on, and the text is settled only at that point.
        Tab();
        EXPECT_EQ(box().Text, c.kept);
        EXPECT_EQ(box().Value(), c.value);
    }
    // Leaving never beeps, even for text the box cannot read.
    EXPECT_EQ(screen->beeps(), 0);
}

// ---- the typing filter ------------------------------------------------------------------

struct TypedCase {
    const char* what;
    unsigned key;
    char32_t character;
    std::string result;  // typed after "10"
    int beeps;
};

// Each key is pressed with the caret at the end of "10". Digits, signs, the decimal separator,
// Backspace and a control character that edits nothing all pass silently. Letters, space, other
// punctuation, Enter and character 127 each beep once and leave the text as it was.
TEST_F(TSpinEditTest, TypingLetsThroughDigitsSignsSeparatorAndEditingKeysAndBeepsAtTheRest) {
    const std::string separator = DecimalSeparator();
    std::vector<TypedCase> cases = {
        {"digit 0", '0', U'0', "100", 0},
        {"digit 9", '9', U'9', "109", 0},
        {"plus", 0xBB, U'+', "10+", 0},
        {"minus", 0xBD, U'-', "10-", 0},
        {"Backspace", display::vk::Back, 8, "1", 0},
        {"a control character that edits nothing", 'B', 2, "10", 0},
        {"letter", 'A', U'a', "10", 1},
        {"capital", 'Z', U'Z', "10", 1},
        {"space", display::vk::Space, U' ', "10", 1},
        {"asterisk", 0xBA, U'*', "10", 1},
        {"Enter", display::vk::Return, 13, "10", 1},
        {"Ctrl+Backspace", display::vk::Back, 127, "10", 1},
    };
    // This row is added only for a one-byte separator, because a key carries a single character.
    if (separator.size() == 1)
        cases.push_back({"decimal separator", 0xBE, static_cast<unsigned char>(separator[0]), "10" + separator, 0});
    // A comma is rejected only where it is not the decimal separator.
    if (separator != ",") cases.push_back({"comma", 0xBC, U',', "10", 1});
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The text is reset for every row, because the previous row may have changed it.
        box().Text = "10";
        EnterBoxByKeyboard();
        Key(display::vk::End);
        // The beeps are counted from the total before this key, since the screen's count runs
        // across all rows.
        const int before = screen->beeps();
        Key(c.key, c.character);
        EXPECT_EQ(box().Text, c.result);
        EXPECT_EQ(screen->beeps() - before, c.beeps);
    }
    // No key, Enter included, reached a dialog button.
    EXPECT_TRUE(dialog->clicks.empty());
}

// Entry by Tab selects the whole "7", so the first typed digit replaces it instead of being
// inserted.
TEST_F(TSpinEditTest, TypingReplacesTheTextSelectedOnEntry) {
    box().Text = "7";
    EnterBoxByKeyboard();
    EXPECT_EQ(box().SelStart(), 0u);
    EXPECT_EQ(box().SelLength(), 1u);
    Type("42");
    EXPECT_EQ(box().Text, "42");
}

// ---- Enter and Esc ----------------------------------------------------------------------

TEST_F(TSpinEditTest, EnterInTheBoxOnlyBeepsAndEscDoesNothing) {
    box().Text = "25";
    // Enter in the box beeps once and does not press a dialog button.
    Key(display::vk::Return, 13);
    EXPECT_EQ(screen->beeps(), 1);
    // Esc neither beeps, nor changes the text, nor moves the focus.
    Key(display::vk::Escape, 27);
    EXPECT_EQ(screen->beeps(), 1);
    EXPECT_EQ(box().Text, "25");
    EXPECT_EQ(dialog->ActiveControl(), &box());
    EXPECT_TRUE(dialog->clicks.empty());
}

// ---- editing ----------------------------------------------------------------------------

struct Stroke {
    unsigned key;
    bool shift = false;
};

// One editing row: the strokes are applied to "1234" with all of it selected, then typed is
// entered and the text must equal result.
struct EditCase {
    const char* what;
    std::vector<Stroke> strokes;  // after entering "1234" with the text selected
    std::string typed;
    std::string result;
};

TEST_F(TSpinEditTest, CaretKeysMoveAndExtendTheSelection) {
    using namespace display::vk;
    // With a selection, Left or Right collapses it to its start or its end, while Shift with a
    // caret key extends it from the caret.
    const std::vector<EditCase> cases = {
        {"Backspace at the end", {{End}, {Back}}, "", "123"},
        {"Delete at the start", {{Home}, {Delete}}, "", "234"},
        {"Shift+Right selects", {{Home}, {Right, true}, {Right, true}}, "9", "934"},
        {"Shift+Home selects back", {{End}, {Left}, {Home, true}}, "7", "74"},
        {"Left ends the selection at its start", {{Left}}, "0", "01234"},
        {"Right ends the selection at its end", {{Right}}, "0", "12340"},
        {"Left moves the caret", {{End}, {Left}, {Left}}, "5", "12534"},
        {"Backspace takes the selection", {{End}, {Left, true}, {Left, true}, {Back}}, "", "12"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The box is entered before the text is set, so the SelectAll below decides the selection,
        // not the entry.
        EnterBoxByKeyboard();
        box().Text = "1234";
        box().SelectAll();
        for (const Stroke& s : c.strokes) {
            // Backspace needs its character 8 to delete anything; the other caret keys send no
            // character.
            const char32_t character = s.key == Back ? 8 : 0;
            if (s.shift) KeyWith(Shift, s.key, character);
            else Key(s.key, character);
        }
        Type(c.typed);
        EXPECT_EQ(box().Text, c.result);
    }
    EXPECT_EQ(screen->beeps(), 0);
}

// The paste gives "xé" with the caret at the end, and Left steps over both bytes of é. The 1 then
// goes in before é, making "x1é", and Backspace at the end removes the whole é, leaving "x1".
TEST_F(TSpinEditTest, CaretStepsOverWholeCharacters) {
    screen->setClipboardText("x\xC3\xA9");  // "xé"
    KeyWith(display::vk::Control, 'V', 22);
    Key(display::vk::Left);
    Type("1");
    Key(display::vk::End);
    Key(display::vk::Back, 8);
    EXPECT_EQ(box().Text, "x1");
}

// ---- the clipboard ----------------------------------------------------------------------

struct ClipboardCase {
    const char* what;
    unsigned modifierKey;
    unsigned key;
    char32_t character;
    std::string text;       // after the box held "10", selected
    std::string clipboard;  // which held "abc"
};

// Clipboard keys go around the typing filter, so letters arrive without a beep. The box keeps them
// when the focus leaves, and its Value falls back to 1.
TEST_F(TSpinEditTest, ClipboardKeysCopyCutAndPasteWithoutTheFilter) {
    using namespace display::vk;
    const std::vector<ClipboardCase> cases = {
        {"Ctrl+V pastes", Control, 'V', 22, "abc", "abc"}, {"Shift+Insert pastes", Shift, Insert, 0, "abc", "abc"},
        {"Ctrl+C copies", Control, 'C', 3, "10", "10"},    {"Ctrl+Insert copies", Control, Insert, 0, "10", "10"},
        {"Ctrl+X cuts", Control, 'X', 24, "", "10"},       {"Shift+Delete cuts", Shift, Delete, 0, "", "10"},
    };
    for (const ClipboardCase& c : cases) {
        SCOPED_TRACE(c.what);
        box().Text = "10";
        EnterBoxByKeyboard();
        screen->setClipboardText("abc");
        KeyWith(c.modifierKey, c.key, c.character);
        EXPECT_EQ(box().Text, c.text);
        EXPECT_EQ(screen->clipboardText(), c.clipboard);
        Tab();
        EXPECT_EQ(box().Text, c.text) << "pasted letters stay as they are";
        // Only the rows that leave "10" keep a number; pasted letters and an emptied box read as
        // 1.
        EXPECT_EQ(box().Value(), c.text == "10" ? 10 : 1);
    }
    EXPECT_EQ(screen->beeps(), 0);
}

// An empty clipboard pastes nothing, so the selection made on entry survives both paste keys.
TEST_F(TSpinEditTest, PasteOfAnEmptyClipboardChangesNothing) {
    box().Text = "7";
    EnterBoxByKeyboard();
    screen->setClipboardText("");
    KeyWith(display::vk::Control, 'V', 22);
    KeyWith(display::vk::Shift, display::vk::Insert);
    EXPECT_EQ(box().Text, "7");
    EXPECT_EQ(box().SelLength(), 1u);
}

// ---- focus by mouse ---------------------------------------------------------------------

TEST_F(TSpinEditTest, ClickIntoTheTextPlacesTheCaretInsteadOfSelecting) {
    // The focus starts on OK, so it is the click that brings the focus into the box.
    dialog->SetActiveControl(dialog->btnOK);
    // Unlike entry by Tab, a click into the text selects nothing and puts the caret at the click,
    // here before the first digit.
    ClickAt(TextPoint(2));
    ASSERT_EQ(dialog->ActiveControl(), &box());
    EXPECT_EQ(box().SelLength(), 0u);
    Type("3");
    EXPECT_EQ(box().Text, "310");

    // 25 pixels in lies past the end of "310", so the caret goes to the end.
    ClickAt(TextPoint(25));
    Type("4");
    EXPECT_EQ(box().Text, "3104");
}

// Pressing at 2 pixels and releasing at 11 selects the first digit of "10", which the typed 7 then
// replaces.
TEST_F(TSpinEditTest, DraggingOverTheTextSelectsIt) {
    MoveTo(TextPoint(2));
    Press();
    MoveTo(TextPoint(11));
    Release();
    Type("7");
    EXPECT_EQ(box().Text, "70");
}

// ---- stepping ---------------------------------------------------------------------------

struct StepCase {
    std::string text;
    SpinArrow arrow;
    std::string result;
};

// An empty or unreadable text counts as 1 and is stepped from there, so "" up gives 2. A value
// outside 1..10 is clamped instead of stepped, so "25" down gives 10 and "-3" up gives 1. The int
// limits clamp the same way, without overflow.
const std::vector<StepCase> stepCases = {
    {"5", SpinArrow::Up, "6"},           {"5", SpinArrow::Down, "4"},           {"", SpinArrow::Up, "2"},
    {"", SpinArrow::Down, "1"},          {"abc", SpinArrow::Up, "2"},           {"10", SpinArrow::Up, "10"},
    {"1", SpinArrow::Down, "1"},         {"25", SpinArrow::Down, "10"},         {"-3", SpinArrow::Up, "1"},
    {"2147483647", SpinArrow::Up, "10"}, {"-2147483648", SpinArrow::Down, "1"},
};

std::string traceOf(const StepCase& c) { return "'" + c.text + "' " + (c.arrow == SpinArrow::Up ? "up" : "down"); }

TEST_F(TSpinEditTest, ArrowKeysStepWithinTheRange) {
    for (const StepCase& c : stepCases) {
        SCOPED_TRACE(traceOf(c));
        box().Text = c.text;
        // The arrow keys step while the focus stays in the box.
        Key(c.arrow == SpinArrow::Up ? Up : Down);
        EXPECT_EQ(box().Text, c.result);
        EXPECT_EQ(dialog->ActiveControl(), &box());
    }
}

TEST_F(TSpinEditTest, ArrowButtonsStepWithinTheRange) {
    for (const StepCase& c : stepCases) {
        SCOPED_TRACE(traceOf(c));
        box().Text = c.text;
        // A click on an arrow button steps the same way as the matching key.
        ClickAt(ArrowPoint(c.arrow));
        EXPECT_EQ(box().Text, c.result);
    }
}

TEST_F(TSpinEditTest, PressingAnArrowFirstMovesTheFocusIntoTheBox) {
    // Tab moves the focus out first, so the press has to bring it back.
    Tab();
    box().Text = "25";
    MoveTo(ArrowPoint(SpinArrow::Down));
    Press();
    EXPECT_EQ(dialog->ActiveControl(), &box());
    EXPECT_EQ(box().Text, "25") << "no step before the release or the first repetition";
    Release();
    // On release, 25 is clamped to 10 rather than stepped down to 9.
    EXPECT_EQ(box().Text, "10");
}

// ---- holding an arrow -------------------------------------------------------------------

enum class Act { None, Press, MoveOff, MoveBack, ReleaseOver, ReleaseOff };

// One scheduled point in a hold: at ms after the press, act is done, and then the text must read
// as given.
struct Moment {
    int ms;  // after the press
    Act act;
    const char* text;  // once the act is done
};

struct HoldCase {
    const char* what;
    std::vector<Moment> moments;
};

// The press alone does not step. The first repeat comes 400 ms after it and later ones every 100
// ms, so from 1 the text is 2 at 400, 3 at 500, and stops at 10 at 1200. Off the arrow, repeats
// are skipped but keep their 100 ms rhythm (800, 900). A release over the arrow adds one step, and
// a release elsewhere adds none.
TEST_F(TSpinEditTest, HeldArrowRepeatsAfter400msThenEvery100msWhileUnderThePointer) {
    const std::vector<HoldCase> cases = {
        {"held to the maximum",
         {{0, Act::Press, "1"},
          {399, Act::None, "1"},
          {400, Act::None, "2"},
          {499, Act::None, "2"},
          {500, Act::None, "3"},
          {600, Act::None, "4"},
          {1199, Act::None, "9"},
          {1200, Act::None, "10"},
          {2000, Act::None, "10"},
          {2000, Act::ReleaseOver, "10"}}},
        {"the release over the arrow adds a step and stops",
         {{0, Act::Press, "1"}, {450, Act::ReleaseOver, "3"}, {3000, Act::None, "3"}}},
        {"a click steps once", {{0, Act::Press, "1"}, {50, Act::ReleaseOver, "2"}, {3000, Act::None, "2"}}},
        {"away from the arrow it pauses",
         {{0, Act::Press, "1"},
          {450, Act::MoveOff, "2"},
          {750, Act::None, "2"},
          {750, Act::MoveBack, "2"},
          {800, Act::None, "3"},
          {900, Act::None, "4"},
          {950, Act::ReleaseOff, "4"},
          {3000, Act::None, "4"}}},
        {"released elsewhere it stops without a step",
         {{0, Act::Press, "1"}, {200, Act::ReleaseOff, "1"}, {3000, Act::None, "1"}}},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row restarts from 1, with the pointer already over the up arrow.
        box().Text = "1";
        MoveTo(ArrowPoint(SpinArrow::Up));
        std::uint64_t start = Now();
        for (const Moment& m : c.moments) {
            SCOPED_TRACE(m.ms);
            // Half a millisecond after the mark, so that a tick due at it has come.
            if (m.ms > 0) RunUntil(start + static_cast<std::uint64_t>(m.ms) * 1000 + 500);
            switch (m.act) {
                case Act::None: break;
                case Act::Press:
                    Press();
                    // The start is taken again after the press, so the marks count from the press
                    // itself.
                    start = Now();
                    break;
                case Act::MoveOff: MoveTo(TextPoint(5)); break;
                case Act::MoveBack: MoveTo(ArrowPoint(SpinArrow::Up)); break;
                case Act::ReleaseOver:
                    MoveTo(ArrowPoint(SpinArrow::Up));
                    Release();
                    break;
                case Act::ReleaseOff:
                    MoveTo(TextPoint(5));
                    Release();
                    break;
            }
            EXPECT_EQ(box().Text, m.text);
        }
    }
}

// ---- drawing ----------------------------------------------------------------------------

TEST_F(TSpinEditTest, TextNeverRunsIntoTheArrows) {
    // Eleven digits are wider than the box, so the drawn text has to be cut before the arrows.
    Type("99999999999");
    // The up arrow's rect is relative to the box, so adding box().Left gives the arrows' left edge
    // in dialog coordinates.
    const display::Rect up = SpinArrowRect(display::Size{box().Width, box().Height}, SpinArrow::Up);
    const int arrowsLeft = box().Left + up.x;
    const display::FontSpec font = dialog->Font.Spec();
    bool drawn = false;
    for (const auto& t : screen->texts()) {
        // Only text drawn at a point inside the box is counted.
        if (t.at.y < box().Top || t.at.y >= box().Top + box().Height || t.at.x < box().Left) continue;
        if (t.at.x >= box().Left + box().Width) continue;
        drawn = true;
        // Each drawn run must end at least 2 pixels to the left of the arrows.
        EXPECT_LE(t.at.x + screen->textExtent(font, t.text).width, arrowsLeft - 2) << t.text;
    }
    // Keeps the test from passing when nothing was drawn in the box at all.
    EXPECT_TRUE(drawn);
}

// A text that no longer fills the box after an edit is shown from its start,
// not from where the longer text had scrolled to.
TEST_F(TSpinEditTest, TextThatReplacedALongerOneIsShownFromItsStart) {
    Type("1000");
    Key(display::vk::Home);
    KeyWith(display::vk::Shift, display::vk::End);
    // Only what is drawn after this point, that is after the edit, is looked at.
    const std::size_t before = screen->texts().size();
    Type("5");
    std::string shown;
    for (std::size_t i = before; i < screen->texts().size(); ++i) {
        const auto& t = screen->texts()[i];
        // Everything drawn inside the box after the edit, joined in order, must be just "5".
        if (display::Rect{box().Left, box().Top, box().Width, box().Height}.contains(t.at)) shown += t.text;
    }
    EXPECT_EQ(shown, "5");
}

// At the start the box has the focus with its text selected, so a point just inside the text shows
// the highlight colour; after Tab the same point shows the window colour.
TEST_F(TSpinEditTest, SelectionIsHighlightedOnlyWhileTheBoxHasTheFocus) {
    const display::Point inText{box().Left + 4, box().Top + 6};
    EXPECT_EQ(Pixel(inText.x, inText.y), ColorToRGB(clHighlight));
    Tab();
    EXPECT_EQ(Pixel(inText.x, inText.y), ColorToRGB(clWindow));
}

}  // namespace
}  // namespace dialog_test
