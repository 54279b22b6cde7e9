// The speed box of the real executable: what it shows after edits, pastes
// from a clipboard without text, and the key that the box refuses.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "BellWatch.h"
#include "E2EFixture.h"
#include "support/ClipboardOwner.h"

namespace {

struct Stroke {
    std::vector<KeySym> held;
    KeySym key;
};

class SpeedBoxE2ETest : public E2EFixture {
protected:
    // Away from where the dialog appears, so that keys reach it only through
    // the focus the program gives it.
    SpeedBoxE2ETest() { probe.movePointer(5, 5); }

    void press(const Stroke& stroke) {
        for (KeySym k : stroke.held) probe.key(k, true);
        tap(stroke.key);
        for (auto k = stroke.held.rbegin(); k != stroke.held.rend(); ++k) probe.key(*k, false);
    }
    void type(const std::string& digits) {
        for (char c : digits) tap(XK_0 + (c - '0'));
    }

    // The screen inside the box's border, left of its arrows.
    display::Rect textArea() const {
        const display::Rect client = dialog()->bounds;
        return display::Rect{client.x + 68 + 2, client.y + 8 + 2, 45 - 2 - 15 - 2, 26 - 4};
    }

    // Starts the dialog, gives the box the strokes, leaves it with Tab unless
    // `stay`, and returns what the box then shows; ends the dialog.
    std::vector<unsigned long> shownAfter(const std::vector<Stroke>& strokes, bool stay = false) {
        Process& program = start({});
        awaitDialog();
        for (const Stroke& s : strokes) press(s);
        if (!stay) tap(XK_Tab);
        EXPECT_TRUE(program.keepsRunningFor(settle));
        const auto shown = probe.pixels(textArea());
        if (stay) tap(XK_Tab);
        tap(XK_Escape);
        EXPECT_EQ(program.waitFor(patience), 0) << program.stderrText();
        return shown;
    }
};

std::vector<Stroke> digits(const std::string& text) {
    std::vector<Stroke> strokes;
    for (char c : text) strokes.push_back({{}, static_cast<KeySym>(XK_0 + (c - '0'))});
    return strokes;
}

std::vector<Stroke> operator+(std::vector<Stroke> a, const std::vector<Stroke>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A text that replaced a longer one that had scrolled is shown from its start.
TEST_F(SpeedBoxE2ETest, NewTextAfterALongOneLooksAsIfTypedFresh) {
    const auto fresh = shownAfter(digits("5"));
    ASSERT_TRUE(std::any_of(fresh.begin(), fresh.end(), [&](unsigned long p) { return p != fresh.front(); }))
        << "no digit is drawn";
    const auto replaced =
        shownAfter(digits("1000") + std::vector<Stroke>{{{}, XK_Home}, {{XK_Shift_L}, XK_End}} + digits("5"));
    EXPECT_EQ(replaced, fresh);
}

// Three digits fit (leaving the box would clamp 100, so it keeps the focus):
// with the caret after them the box shows what it shows with the caret
// before them, the caret's column aside, and that is more than it shows of 10.
TEST_F(SpeedBoxE2ETest, ThreeDigitsFit) {
    const display::Rect area = textArea();
    const std::vector<Stroke> home{{{}, XK_Home}};
    const auto atEnd = shownAfter(digits("100"), true);
    const auto atStart = shownAfter(digits("100") + home, true);
    const auto ten = shownAfter(digits("10") + home, true);
    const auto withoutCaret = [&](const std::vector<unsigned long>& pixels) {
        std::vector<unsigned long> inner;
        for (int y = 0; y < area.height; ++y)
            for (int x = 1; x < area.width - 2; ++x)
                inner.push_back(pixels[static_cast<std::size_t>(y * area.width + x)]);
        return inner;
    };
    EXPECT_EQ(withoutCaret(atEnd), withoutCaret(atStart));
    EXPECT_NE(atStart, ten);
}

struct EmptyPaste {
    const char* name;
    std::vector<ClipboardOwner::Form> offered;  // none: the clipboard has no owner
    int bells;                                  // for the two pastes
};

void PrintTo(const EmptyPaste& c, std::ostream* out) { *out << c.name; }

class SpeedBoxEmptyPasteTest : public SpeedBoxE2ETest, public ::testing::WithParamInterface<EmptyPaste> {};

// Both paste keys over the selected text; OK then stores the text as it was.
// A text too long to paste is refused with a beep.
TEST_P(SpeedBoxEmptyPasteTest, PasteWithoutTextKeepsTheSelection) {
    XSetSelectionOwner(probe.get(), probe.atom("CLIPBOARD"), None, CurrentTime);
    probe.sync();
    std::optional<ClipboardOwner> owner;
    if (!GetParam().offered.empty()) owner.emplace(GetParam().offered);
    BellWatch bells;
    Process& program = start({});
    ASSERT_NO_FATAL_FAILURE(awaitDialog());
    for (const Stroke& s : digits("7") + std::vector<Stroke>{{{}, XK_Home},
                                                             {{XK_Shift_L}, XK_End},
                                                             {{XK_Control_L}, XK_v},
                                                             {{XK_Shift_L}, XK_Insert},
                                                             {{}, XK_Tab},
                                                             {{}, XK_Return}})
        press(s);
    EXPECT_EQ(program.waitFor(patience), 0) << program.stderrText();
    EXPECT_EQ(settingsFile(), "[Config]\nSpeed=7\n");
    EXPECT_EQ(bells.rung(), GetParam().bells);
}

INSTANTIATE_TEST_SUITE_P(Clipboards, SpeedBoxEmptyPasteTest,
                         ::testing::Values(EmptyPaste{"NoOwner", {}, 0},
                                           EmptyPaste{"OnlyAnImage", {{"image/png", "image/png", "\x89PNG\r\n"}}, 0},
                                           EmptyPaste{"TooLong",
                                                      {{"UTF8_STRING", "UTF8_STRING", std::string((1 << 20) + 1, '8')},
                                                       {"STRING", "STRING", "8"}},
                                                      2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpeedBoxE2ETest, CtrlBackspaceBeepsAndDeletesNothing) {
    BellWatch bells;
    Process& program = start({});
    ASSERT_NO_FATAL_FAILURE(awaitDialog());
    press({{}, XK_End});
    press({{XK_Control_L}, XK_BackSpace});
    EXPECT_TRUE(eventually([&] { return bells.rung() == 1; })) << "no beep";
    press({{}, XK_Tab});
    press({{}, XK_Return});
    EXPECT_EQ(program.waitFor(patience), 0) << program.stderrText();
    EXPECT_EQ(settingsFile(), "[Config]\nSpeed=10\n");
    EXPECT_EQ(bells.rung(), 1);
}

}  // namespace
