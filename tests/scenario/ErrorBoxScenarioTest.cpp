// The error box of the real program: a save that fails shows it over the
// settings dialog, and an error during the preview over the saver's cover.
#include <filesystem>
#include <new>

#include "ProgramFixture.h"
#include "display/Keys.h"
#include "forms/TApplication.h"
#include "saver/Scrn.h"
#include "settings/Cfg.h"
#include "support/ErrorBoxWatch.h"
#include "winapi/Window.h"

namespace {

constexpr std::uint64_t ms = 1000;
constexpr display::Color red = 0x0000FF;
constexpr display::Color white = 0xFFFFFF;

// The box on the screen now, or 0.
display::WindowId shownBox(display::HeadlessDisplay& s) {
    for (display::WindowId id : s.shownWindows())
        if (s.spec(id).kind == display::WindowKind::ErrorBox) return id;
    return 0;
}

// What the screen reports for a window, aimed at it whatever has the focus or the pointer.
display::Event eventFor(display::Event::Type type, display::WindowId window, display::Point at = {}) {
    display::Event event;
    event.type = type;
    event.window = window;
    event.position = at;
    event.button = 1;
    event.key = event.scanCode = display::vk::Escape;
    return event;
}

display::WindowId dialogSurface() { return GetWindowSurface(CfgFrm->Handle()); }

}  // namespace

class ErrorBoxScenario : public ProgramFixture {
protected:
    // At 10 ms OK fails (a folder stands where the settings file goes) and
    // the box comes up over the dialog.
    void failSaveAt10ms() {
        screen->at(10 * ms, [this](display::HeadlessDisplay&) {
            std::filesystem::create_directory(settingsFile());
            CfgFrm->btnOK->Click();
        });
    }
    // Ends the program at `micros` with Cancel; the exit code must be 0.
    void cancelAt(std::uint64_t micros) {
        screen->at(micros, [](display::HeadlessDisplay&) { CfgFrm->btnCancel->Click(); });
    }

    // Answers what a test leaves up, long after the test is done with it.
    ErrorBoxWatch watch{*screen, 5000 * ms};
};

TEST_F(ErrorBoxScenario, TheBoxIsAFramedModalFormOwnedByTheDialogAndCentredWithItsFrame) {
    screen->setPrimaryMonitor({1024, 0, 800, 600});
    screen->setDialogFrame({4, 4, 24, 4});
    failSaveAt10ms();
    bool checked = false;
    screen->at(20 * ms, [&](display::HeadlessDisplay& s) {
        const display::WindowId box = shownBox(s);
        ASSERT_NE(box, 0u);
        const display::WindowSpec& spec = s.spec(box);
        EXPECT_EQ(spec.caption, "vorlanta");
        EXPECT_EQ(spec.frame, display::Frame::Dialog);
        EXPECT_EQ(spec.commands, (display::FrameCommands{.close = true}));
        EXPECT_EQ(spec.owner, dialogSurface());
        EXPECT_EQ(s.focused(), box);
        const display::Rect b = s.windowBounds(box);
        EXPECT_LE(std::abs((b.x - 4) * 2 + b.width + 8 - (2 * 1024 + 800)), 1);
        EXPECT_LE(std::abs((b.y - 24) * 2 + b.height + 28 - 600), 1);
        checked = true;
        s.typeKey(display::vk::Return);
    });
    cancelAt(30 * ms);
    EXPECT_EQ(run({}), 0);
    EXPECT_TRUE(checked);
    ASSERT_EQ(watch.boxes().size(), 1u);
    EXPECT_EQ(watch.boxes()[0].text, "Unable to write to Vorlanta.INI.");
}

// The look the box has always had: the stop sign at the left, the text beside
// it, the OK button centred below.
TEST_F(ErrorBoxScenario, TheBoxShowsTheStopSignTheTextAndOk) {
    failSaveAt10ms();
    screen->at(20 * ms, [&](display::HeadlessDisplay& s) {
        const display::WindowId box = shownBox(s);
        ASSERT_NE(box, 0u);
        const display::Image& pixels = s.pixels(box);
        EXPECT_EQ(pixels.at(32, 19), red) << "the disc, inside its top edge";
        EXPECT_EQ(pixels.at(32, 32), white) << "the cross at the sign's centre";
        EXPECT_EQ(pixels.at(2, 2), white) << "the box's ground";
        std::vector<std::pair<std::string, display::Point>> texts;
        for (const auto& t : s.texts())
            if (t.window == box) texts.emplace_back(t.text, t.at);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].first, "Unable to write to Vorlanta.INI.");
        EXPECT_EQ(texts[0].second.x, 64);
        EXPECT_EQ(texts[1].first, "OK");
        const int okLeft = texts[1].second.x, okWidth = s.textExtent({"System", 13, true}, "OK").width;
        EXPECT_LE(std::abs(okLeft * 2 + okWidth - pixels.width), 1) << "OK is centred";
        s.typeKey(display::vk::Escape);
    });
    cancelAt(30 * ms);
    EXPECT_EQ(run({}), 0);
}

struct AnswerCase {
    const char* name;
    unsigned key;
    bool dismisses;
};
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class ErrorBoxKeys : public ErrorBoxScenario, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ErrorBoxKeys, OnlyTheButtonsKeysDismissTheBoxAndTheDialogIsActiveAgain) {
    failSaveAt10ms();
    bool boxUp = false;
    bool dialogActive = false;
    screen->at(20 * ms, [](display::HeadlessDisplay& s) { s.typeKey(GetParam().key); });
    screen->at(30 * ms, [&](display::HeadlessDisplay& s) {
        boxUp = shownBox(s) != 0;
        dialogActive = CfgFrm->Active() && s.focused() == dialogSurface();
    });
    cancelAt(6000 * ms);
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(boxUp, !GetParam().dismisses);
    EXPECT_EQ(dialogActive, GetParam().dismisses);
}

INSTANTIATE_TEST_SUITE_P(Keys, ErrorBoxKeys,
                         ::testing::Values(AnswerCase{"Enter", display::vk::Return, true},
                                           AnswerCase{"Space", display::vk::Space, true},
                                           AnswerCase{"Esc", display::vk::Escape, true}, AnswerCase{"A", 'A', false},
                                           AnswerCase{"Tab", display::vk::Tab, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The Enter that made the error may still be held, repeating, when the box appears.
TEST_F(ErrorBoxScenario, RepeatsOfTheEnterThatMadeTheErrorLeaveTheBoxUp) {
    screen->at(10 * ms, [this](display::HeadlessDisplay& s) {
        std::filesystem::create_directory(settingsFile());
        s.typeKey(display::vk::Tab);      // from the speed box to OK
        s.pressKey(display::vk::Return);  // held
    });
    bool upAfterRepeats = false;
    bool upAfterAnswer = true;
    screen->at(20 * ms, [](display::HeadlessDisplay& s) {
        for (int i = 0; i < 3; ++i) s.pressKey(display::vk::Return, display::Modifiers{}, 0, true);
    });
    screen->at(30 * ms, [&](display::HeadlessDisplay& s) {
        upAfterRepeats = shownBox(s) != 0;
        s.releaseKey(display::vk::Return);
        s.typeKey(display::vk::Return);
    });
    screen->at(40 * ms, [&](display::HeadlessDisplay& s) { upAfterAnswer = shownBox(s) != 0; });
    cancelAt(50 * ms);
    EXPECT_EQ(run({}), 0);
    EXPECT_TRUE(upAfterRepeats);
    EXPECT_FALSE(upAfterAnswer);
    EXPECT_EQ(watch.boxes().size(), 1u);
}

TEST_F(ErrorBoxScenario, AClickOnOkDismissesTheBoxAndAClickOnTheSignDoesNot) {
    failSaveAt10ms();
    bool upAfterSign = false;
    bool upAfterOk = true;
    screen->at(20 * ms, [&](display::HeadlessDisplay& s) {
        const display::Rect b = s.windowBounds(shownBox(s));
        s.movePointer({b.x + 32, b.y + 32});
        s.pressButton(1);
        s.releaseButton(1);
    });
    screen->at(30 * ms, [&](display::HeadlessDisplay& s) {
        const display::WindowId box = shownBox(s);
        upAfterSign = box != 0;
        const display::Rect b = s.windowBounds(box);
        s.movePointer({b.x + b.width / 2, b.y + b.height - 16 - 13});
        s.pressButton(1);
        s.releaseButton(1);
    });
    screen->at(40 * ms, [&](display::HeadlessDisplay& s) { upAfterOk = shownBox(s) != 0; });
    cancelAt(50 * ms);
    EXPECT_EQ(run({}), 0);
    EXPECT_TRUE(upAfterSign);
    EXPECT_FALSE(upAfterOk);
}

// While the box is up the dialog takes no input at all: keys, clicks, the
// window manager's close command; the focus it is given goes on to the box.
TEST_F(ErrorBoxScenario, TheDialogRefusesInputWhileTheBoxIsUp) {
    failSaveAt10ms();
    display::WindowId focusAfterward = 0;
    screen->at(20 * ms, [&](display::HeadlessDisplay& s) {
        using Type = display::Event::Type;
        const display::WindowId dialog = dialogSurface();
        const display::Rect cancel = CfgFrm->btnCancel->BoundsRect();
        for (Type type :
             {Type::FocusGained, Type::CloseRequest, Type::KeyDown, Type::KeyUp, Type::ButtonDown, Type::ButtonUp})
            s.deliver(eventFor(type, dialog, {cancel.x + 5, cancel.y + 5}));
    });
    screen->at(30 * ms, [&](display::HeadlessDisplay& s) {
        focusAfterward = s.focused();
        EXPECT_EQ(focusAfterward, shownBox(s));
        s.typeKey(display::vk::Return);
    });
    bool dialogStayed = false;
    screen->at(100 * ms,
               [&](display::HeadlessDisplay&) { dialogStayed = CfgFrm->Visible() && !Application->Terminated(); });
    cancelAt(110 * ms);
    EXPECT_EQ(run({}), 0);
    EXPECT_NE(focusAfterward, 0u);
    EXPECT_TRUE(dialogStayed) << "the close command and the Cancel click were refused, not kept for later";
    EXPECT_EQ(watch.boxes().size(), 1u);
}

TEST_F(ErrorBoxScenario, TheDialogRepaintsWhileTheBoxIsUp) {
    failSaveAt10ms();
    display::Image painted;
    display::Image repainted;
    screen->at(20 * ms, [&](display::HeadlessDisplay& s) {
        const display::WindowId dialog = dialogSurface();
        painted = s.pixels(dialog);
        // Dragged over it, the box leaves the dialog's ground, as an X server clears what it exposes.
        s.fillRect(dialog, {0, 0, painted.width, painted.height}, s.spec(dialog).background);
        s.deliver(eventFor(display::Event::Type::Repaint, dialog));
    });
    screen->at(30 * ms, [&](display::HeadlessDisplay& s) {
        repainted = s.pixels(dialogSurface());
        s.typeKey(display::vk::Return);
    });
    cancelAt(40 * ms);
    EXPECT_EQ(run({}), 0);
    ASSERT_EQ(repainted.pixels.size(), painted.pixels.size());
    EXPECT_TRUE(repainted.pixels == painted.pixels);
}

// During the preview the cover holds all input: the box takes it over, the
// figure goes on moving, and the cover has the input again afterwards.
TEST_F(ErrorBoxScenario, OverThePreviewTheBoxTakesTheInputAndTheFigureGoesOn) {
    screen->movePointer({300, 300});
    screen->at(10 * ms, [](display::HeadlessDisplay&) { CfgFrm->btnTest->Click(); });
    std::int32_t colorAtBox = 0;
    screen->at(100 * ms, [&](display::HeadlessDisplay&) {
        colorAtBox = Scrn::LineColor;
        Application->ShowException("Something failed");
    });
    bool checked = false;
    screen->at(600 * ms, [&](display::HeadlessDisplay& s) {
        const display::WindowId box = shownBox(s);
        ASSERT_NE(box, 0u);
        EXPECT_EQ(s.spec(box).owner, GetWindowSurface(ScrnFrm->Handle()));
        EXPECT_EQ(s.grabbed(), box);
        EXPECT_GT(Scrn::LineColor, colorAtBox) << "the saver's timer ticks on";
        EXPECT_TRUE(ScrnFrm->Visible()) << "the box's own keys and pointer do not end the saver";
        checked = true;
        s.typeKey(display::vk::Return);
    });
    bool coverHoldsInput = false;
    screen->at(700 * ms, [&](display::HeadlessDisplay& s) {
        coverHoldsInput = ScrnFrm->Visible() && s.grabbed() == GetWindowSurface(ScrnFrm->Handle());
        s.pressKey('A', display::Modifiers{}, U'a');
    });
    cancelAt(800 * ms);
    EXPECT_EQ(run({}), 0);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(coverHoldsInput);
    ASSERT_EQ(watch.boxes().size(), 1u);
    EXPECT_EQ(watch.boxes()[0].text, "Something failed.");
}

// The program asked to end (a termination signal) while the box is up does
// not wait for the person: the box goes and the program ends normally.
TEST_F(ErrorBoxScenario, TheEndOfTheProgramClosesTheBox) {
    failSaveAt10ms();
    screen->at(20 * ms, [](display::HeadlessDisplay&) { Application->Terminate(); });
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(screen->monotonicMicros(), 20 * ms);
    ASSERT_EQ(watch.boxes().size(), 1u);
}

// Running out of memory is said plainly. Over the dialog the box says so and
// the program goes on; the saver shows no box over its cover but ends, with
// exit code 1.
struct OutOfMemory {
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;
    std::vector<std::string> boxes;
};

void PrintTo(const OutOfMemory& c, std::ostream* out) { *out << c.name; }

class OutOfMemoryScenario : public ErrorBoxScenario, public ::testing::WithParamInterface<OutOfMemory> {};

TEST_P(OutOfMemoryScenario, IsSaidPlainlyAndNeverLeavesABoxOverTheCover) {
    screen->at(10 * ms, [](display::HeadlessDisplay&) { throw std::bad_alloc(); });
    cancelAt(600 * ms);
    ::testing::internal::CaptureStderr();
    const int exitCode = run(GetParam().arguments);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, GetParam().exitCode);
    EXPECT_EQ(errors, "vorlanta: out of memory\n");
    std::vector<std::string> boxes;
    for (const auto& box : watch.boxes()) boxes.push_back(box.text);
    EXPECT_EQ(boxes, GetParam().boxes);
}

INSTANTIATE_TEST_SUITE_P(Modes, OutOfMemoryScenario,
                         ::testing::Values(OutOfMemory{"Dialog", {}, 0, {"Out of memory."}},
                                           OutOfMemory{"Saver", {"/S"}, 1, {}}),
                         [](const auto& info) { return std::string(info.param.name); });
