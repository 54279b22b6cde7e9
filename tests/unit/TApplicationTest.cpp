/*
 * Tests for TApplication run against a headless display. Each test gets a fresh application from
 * the fixture, then posts messages, typed keys, paints and timers, runs the loop, and compares
 * what the OnMessage hook saw with what reached the window procedure. HookRecorder is the hook:
 * its optional reaction can mark messages handled, swap the hook or quit. RunUntilIdle ends a run
 * by scheduling a quit one second of display time ahead. Other tests cover the error box shown
 * when a handler throws, the default title taken from the executable path, and CreateForm's rules
 * for the main form, failing layouts and destruction order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "HeadlessFixture.h"
#include "MessageRecorder.h"
#include "TLoggingForm.h"
#include "forms/Exception.h"
#include "forms/TApplication.h"
#include "support/ErrorBoxWatch.h"
#include "winapi/Messages.h"
#include "winapi/Timers.h"

namespace {

// Three distinct message numbers that the tests post and then look for in the logs.
constexpr UINT kFirst = 0x0400;
constexpr UINT kSecond = 0x0401;
constexpr UINT kThird = 0x0402;

// A and B log OnCreate, OnShow and OnHide. C has no OnCreate, so C never appears in a creation
// log.
constexpr char kFormA[] = R"(object A: TA
  ClientWidth = 200
  ClientHeight = 100
  OnCreate = FormCreate
  OnShow = FormShow
  OnHide = FormHide
end)";
constexpr char kFormB[] = R"(object B: TB
  ClientWidth = 120
  ClientHeight = 80
  OnCreate = FormCreate
  OnShow = FormShow
  OnHide = FormHide
end)";
constexpr char kFormC[] = R"(object C: TC
  ClientWidth = 120
  ClientHeight = 80
  OnShow = FormShow
  OnHide = FormHide
end)";
// The timer is made before the bad property, so the half-built form has something to free.
constexpr char kBadForm[] = R"(object Bad: TBad
  OnCreate = FormCreate
  object tmrTick: TTimer
    Interval = 10
  end
  Colour = clBlack
end)";
// FormFail is wired to OnCreate in one layout and to OnShow in the other. The tests expect each
// failure to become an error box whose text is "Failing failed."
constexpr char kFailingCreate[] = R"(object Failing: TFailing
  ClientWidth = 50
  ClientHeight = 50
  OnCreate = FormFail
end)";
constexpr char kFailingShow[] = R"(object Failing: TFailing
  ClientWidth = 50
  ClientHeight = 50
  OnShow = FormFail
end)";

using TFormA = TTestForm<kFormA>;
using TFormB = TTestForm<kFormB>;
using TFormC = TTestForm<kFormC>;
using TBadForm = TTestForm<kBadForm>;

// The pointer handed to CreateForm. The fixture nulls it before each test because CreateForm
// writes the new form into it, and one test checks that it already holds the form while OnCreate
// runs.
TFormA* FormA = nullptr;

// A message hook that writes down what it is given and may react to it.
struct HookRecorder {
    // Each message is copied here before the reaction runs, so a message the reaction marks
    // handled is still recorded.
    std::vector<MSG> seen;
    // Optional. When it is empty the hook only records and leaves handled as the loop passed it.
    std::function<void(MSG&, bool&)> reaction;

    void Hook(MSG& msg, bool& handled) {
        seen.push_back(msg);
        if (reaction) reaction(msg, handled);
    }
    // The binding keeps a pointer to this recorder, so the recorder must outlive every Run that
    // can call it. Each test keeps it on its stack until the end.
    TMessageEvent Event() { return TMessageEvent::bind<&HookRecorder::Hook>(this); }
};

// Throws for kFirst before recording anything, so a message that ends in an exception never
// reaches WindowProcLog. Every other message goes to RecordingWndProc as usual.
LRESULT ThrowingWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kFirst) throw Exception("The handler broke");
    return RecordingWndProc(hwnd, message, wParam, lParam);
}

// The executable path gives the default title "vorlanta", which the error-box tests expect as the
// caption.
class TApplicationTest : public HeadlessFixture {
protected:
    // The shared logs and the observer are cleared before the application exists, because forms
    // created later log into them.
    TApplicationTest() {
        FormEvents().clear();
        WindowProcLog().clear();
        FormEventObserver() = nullptr;
        FormA = nullptr;
        app.emplace("/usr/bin/vorlanta");
    }
    // The observer is dropped before the application is reset. Destroying forms logs events, and
    // an observer that captured a finished test's locals would otherwise run.
    ~TApplicationTest() override {
        FormEventObserver() = nullptr;
        app.reset();
    }

    // Runs the loop until everything queued so far, and every timer due
    // before then, has been handled.
    void RunUntilIdle() {
        // The quit is scheduled on the display's monotonic clock one simulated second ahead. A
        // timer set for less than that fires first; one set for longer is left unhandled.
        screen->at(screen->monotonicMicros() + 1'000'000, [](display::HeadlessDisplay&) { PostQuitMessage(0); });
        app->Run();
    }

    // Keys typed on the headless screen go to the focused surface, so tests that type need this
    // window focused.
    HWND CreateFocusedWindow() {
        display::WindowSpec spec;
        spec.bounds = display::Rect{0, 0, 100, 100};
        HWND hwnd = CreateRecordingWindow(&spec);
        screen->focusWindow(GetWindowSurface(hwnd));
        return hwnd;
    }

    // Kept in an optional so the destructor, and the destruction-order test, can reset it while
    // the fixture's screen still exists.
    std::optional<TApplication> app;
    // Records every error box shown on this screen, in order, with its caption and text.
    ErrorBoxWatch errorBoxes{*screen};
};

// Timer 7 fires after one millisecond. Its reaction kills the timer so it cannot fire again, and
// posts the quit that ends Run. So WM_TIMER is the last message, and the quit itself never reaches
// the hook.
TEST_F(TApplicationTest, TheHookSeesEveryQueuedMessageButQuitAndTheLoopDispatchesEach) {
    const HWND hwnd = CreateFocusedWindow();
    HookRecorder hook;
    hook.reaction = [hwnd](MSG& msg, bool&) {
        if (msg.message != WM_TIMER) return;
        KillTimer(hwnd, 7);
        PostQuitMessage(0);
    };
    app->OnMessage = hook.Event();
    PostMessage(hwnd, kFirst, 0, 0);
    screen->typeKey('A', display::Modifiers{}, U'a');
    InvalidateWindow(hwnd);
    SetTimer(hwnd, 7, 1);

    app->Run();

    // The posted message comes first, then the typed key as down, char and up, then the paint,
    // then the timer. The hook and the window procedure see the same order.
    const std::vector<Delivery> expected{{kFirst, hwnd},   {WM_KEYDOWN, hwnd}, {WM_CHAR, hwnd},
                                         {WM_KEYUP, hwnd}, {WM_PAINT, hwnd},   {WM_TIMER, hwnd}};
    EXPECT_EQ(Deliveries(hook.seen), expected);
    EXPECT_EQ(Deliveries(WindowProcLog()), expected);
    EXPECT_TRUE(app->Terminated());
}

// The hook marks kFirst and B's keydown handled, so neither is dispatched. B's keydown is never
// translated either, so no char for b is ever queued, yet B's keyup still goes through.
TEST_F(TApplicationTest, OnlyMessagesTheHookMarksHandledSkipTranslationAndDispatch) {
    const HWND hwnd = CreateFocusedWindow();
    HookRecorder hook;
    hook.reaction = [](MSG& msg, bool& handled) {
        handled = (msg.message == WM_KEYDOWN && msg.wParam == 'B') || msg.message == kFirst;
    };
    app->OnMessage = hook.Event();
    PostMessage(hwnd, kFirst, 0, 0);
    PostMessage(hwnd, kSecond, 0, 0);
    screen->typeKey('A', display::Modifiers{}, U'a');
    screen->typeKey('B', display::Modifiers{}, U'b');

    RunUntilIdle();

    EXPECT_EQ(Deliveries(hook.seen), (std::vector<Delivery>{{kFirst, hwnd},
                                                            {kSecond, hwnd},
                                                            {WM_KEYDOWN, hwnd},
                                                            {WM_CHAR, hwnd},
                                                            {WM_KEYUP, hwnd},
                                                            {WM_KEYDOWN, hwnd},
                                                            {WM_KEYUP, hwnd}}));
    EXPECT_EQ(Deliveries(WindowProcLog()),
              (std::vector<Delivery>{
                  {kSecond, hwnd}, {WM_KEYDOWN, hwnd}, {WM_CHAR, hwnd}, {WM_KEYUP, hwnd}, {WM_KEYUP, hwnd}}));
}

// Each reaction replaces OnMessage during its own call: first installs second, and second clears
// the hook. So kThird reaches no hook, yet all three messages still reach the window.
TEST_F(TApplicationTest, TheLoopReadsTheHookAfreshForEveryMessage) {
    const HWND hwnd = CreateRecordingWindow();
    HookRecorder first, second;
    first.reaction = [&](MSG&, bool&) { app->OnMessage = second.Event(); };
    second.reaction = [&](MSG&, bool&) { app->OnMessage = TMessageEvent(); };
    app->OnMessage = first.Event();
    for (UINT message : {kFirst, kSecond, kThird}) PostMessage(hwnd, message, 0, 0);

    RunUntilIdle();

    EXPECT_EQ(Deliveries(first.seen), (std::vector<Delivery>{{kFirst, hwnd}}));
    EXPECT_EQ(Deliveries(second.seen), (std::vector<Delivery>{{kSecond, hwnd}}));
    EXPECT_EQ(Deliveries(WindowProcLog()), (std::vector<Delivery>{{kFirst, hwnd}, {kSecond, hwnd}, {kThird, hwnd}}));
}

// The quit code 3 is not checked, only that Run returns with Terminated set and that nothing
// reached the hook.
TEST_F(TApplicationTest, QuitEndsTheLoopWithoutPassingTheHook) {
    HookRecorder hook;
    app->OnMessage = hook.Event();
    PostQuitMessage(3);
    app->Run();
    EXPECT_TRUE(app->Terminated());
    EXPECT_TRUE(hook.seen.empty());
}

// The exception escapes ThrowingWndProc while kFirst is being dispatched. The loop catches it,
// shows a single box and then dispatches kSecond as usual.
TEST_F(TApplicationTest, AnExceptionThatEndsAHandlerGoesToTheErrorBoxAndTheLoopGoesOn) {
    const HWND hwnd = CreateWindow(&ThrowingWndProc, nullptr, nullptr);
    PostMessage(hwnd, kFirst, 0, 0);
    PostMessage(hwnd, kSecond, 0, 0);

    RunUntilIdle();

    ASSERT_EQ(errorBoxes.boxes().size(), 1u);
    EXPECT_EQ(errorBoxes.boxes()[0].caption, "vorlanta");
    // The box text is the exception's message with a full stop appended.
    EXPECT_EQ(errorBoxes.boxes()[0].text, "The handler broke.");
    EXPECT_EQ(Deliveries(WindowProcLog()), (std::vector<Delivery>{{kSecond, hwnd}}));
}

// Each case sets Title, then hides and shows the failing form so that its OnShow throws again and
// adds exactly one box. The final count proves no case added two.
TEST_F(TApplicationTest, TheErrorBoxCaptionIsTheTitleCutTo63Characters) {
    const std::string sixtyThree(63, 'x');
    // The caption is cut at 63 characters, not bytes, with a UTF-8 sequence counting as one. For
    // example, 62 x's followed by two é's keep 62 x's and one é, 64 bytes in all. Seventy lone
    // lead bytes count as seventy characters and become 63.
    const struct {
        std::string title;
        std::string caption;
    } cases[] = {
        {"Plenwyre Vorlanta Screen Saver", "Plenwyre Vorlanta Screen Saver"},
        {"", ""},
        {sixtyThree, sixtyThree},
        {sixtyThree + "y", sixtyThree},
        {std::string(200, 'z'), std::string(63, 'z')},
        // 62 one-byte characters, then é: the 63rd character is kept whole.
        {std::string(62, 'x') + "\xC3\xA9\xC3\xA9", std::string(62, 'x') + "\xC3\xA9"},
        {std::string(70, '\xE2'), std::string(63, '\xE2')},  // lone lead bytes are characters of their own
    };
    // The layout wires FormFail only to OnShow, so creating the form adds no box; only the Show
    // calls do.
    TTestForm<kFailingShow>* failing = nullptr;
    app->CreateForm(failing);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        app->Title = c.title;
        failing->Hide();
        failing->Show();
        ASSERT_FALSE(errorBoxes.boxes().empty());
        EXPECT_EQ(errorBoxes.boxes().back().caption, c.caption);
        EXPECT_EQ(errorBoxes.boxes().back().text, "Failing failed.");
    }
    EXPECT_EQ(errorBoxes.boxes().size(), std::size(cases));
}

// The title is the file name after the last separator, up to its first dot, with its first
// character kept and the rest lowered. For example /opt/my.saver/vORLANTA.scr takes vORLANTA and
// gives vorlanta, ignoring the dot in the directory. A leading dot gives an empty title.
TEST(TApplicationTitleTest, TheDefaultTitleIsTheFileNameUpToItsFirstDotWithAllButTheFirstCharacterInLowerCase) {
    const struct {
        const char* exePath;
        const char* title;
    } cases[] = {
        {"/x/SAVER.SCR", "Saver"},
        {"/usr/bin/vorlanta", "vorlanta"},
        {"a.b.c", "a"},
        {"VORLANTA", "Vorlanta"},
        {"/opt/my.saver/vORLANTA.scr", "vorlanta"},
        {"./Saver", "Saver"},
        {"/x/.hidden", ""},
        {"", ""},
        {"/x/\xC3\x89"
         "COLE.SCR",
         "\xC3\x89"
         "cole"},                                               // the first character kept whole
        {"/x/SAVER\xC3\x89\xC3\x89", "Saver\xC3\xA9\xC3\xA9"},  // É lowered as a character
#ifdef _WIN32
        {"C:\\Windows\\System32\\VORLANTA.SCR", "Vorlanta"},
        {"C:VORLANTA.SCR", "Vorlanta"},
#else
        {"C:\\Savers\\VORLANTA.SCR", "C:\\savers\\vorlanta"},  // a backslash is part of a POSIX name
#endif
    };
    for (const auto& c : cases) {
        // Built without the fixture, since only the title read right after construction is
        // checked.
        TApplication app(c.exePath);
        EXPECT_EQ(app.Title, c.title) << c.exePath;
    }
}

// CreateForm makes the first form the main form and creates its window at once without showing it.
// Later forms get a window only when something needs one. Each form's OnCreate runs inside
// CreateForm, in creation order.
TEST_F(TApplicationTest, TheFirstFormCreatedIsTheMainFormAndHasItsWindowAtOnce) {
    TFormB* formB = nullptr;
    app->CreateForm(FormA);
    app->CreateForm(formB);

    EXPECT_EQ(app->MainForm(), FormA);
    EXPECT_TRUE(FormA->HandleAllocated());
    EXPECT_FALSE(formB->HandleAllocated());
    EXPECT_FALSE(screen->isShown(GetWindowSurface(FormA->Handle())));
    EXPECT_EQ(FormEvents(), (std::vector<std::string>{"A.OnCreate", "B.OnCreate"}));
}

// The observer runs inside OnCreate, so a true flag proves the caller's pointer was set before the
// layout's events fired.
TEST_F(TApplicationTest, TheGlobalHoldsTheFormBeforeItsLayoutIsRead) {
    bool globalSet = false;
    FormEventObserver() = [&](TLoggingForm& form, std::string_view event) {
        if (event == "OnCreate") globalSet = FormA == &form;
    };
    app->CreateForm(FormA);
    EXPECT_TRUE(globalSet);
}

// The layout fails on an unknown property after its timer child exists. CreateForm destroys the
// half-built form without running OnCreate, nulls the pointer, sets no main form and rethrows. A
// later CreateForm still becomes the main form.
TEST_F(TApplicationTest, AFormWhoseLayoutIsBadEmptiesItsGlobalAndTheErrorPropagates) {
    TBadForm* bad = nullptr;
    EXPECT_THROW(app->CreateForm(bad), Exception);
    EXPECT_EQ(bad, nullptr);
    EXPECT_EQ(app->MainForm(), nullptr);
    EXPECT_EQ(FormEvents(), (std::vector<std::string>{"Bad.Destroy"}));

    app->CreateForm(FormA);
    EXPECT_EQ(app->MainForm(), FormA);
}

// Unlike a bad layout, a throwing OnCreate is caught and shown: the form stays created and becomes
// the main form.
TEST_F(TApplicationTest, AnExceptionInOnCreateIsShownAndTheFormIsCreatedAllTheSame) {
    TTestForm<kFailingCreate>* failing = nullptr;
    app->CreateForm(failing);
    ASSERT_NE(failing, nullptr);
    EXPECT_EQ(app->MainForm(), failing);
    ASSERT_EQ(errorBoxes.boxes().size(), 1u);
    EXPECT_EQ(errorBoxes.boxes()[0].text, "Failing failed.");
}

// Resetting the application destroys forms newest first. Each visible form gets OnHide just before
// its Destroy, and the hidden B gets only Destroy, so no window is left shown.
TEST_F(TApplicationTest, FormsAreDestroyedLastCreatedFirstAndOnlyVisibleOnesAreHidden) {
    TFormB* formB = nullptr;
    TFormC* formC = nullptr;
    app->CreateForm(FormA);
    app->CreateForm(formB);
    app->CreateForm(formC);
    formC->Show();
    FormA->Show();
    FormEvents().clear();

    app.reset();

    EXPECT_EQ(FormEvents(), (std::vector<std::string>{"C.OnHide", "C.Destroy", "B.Destroy", "A.OnHide", "A.Destroy"}));
    EXPECT_TRUE(screen->shownWindows().empty());
}

// Run shows only the main form, which raises A's OnShow; B stays hidden.
TEST_F(TApplicationTest, RunShowsTheMainFormFirst) {
    TFormB* formB = nullptr;
    app->CreateForm(FormA);
    app->CreateForm(formB);
    FormEvents().clear();

    RunUntilIdle();

    EXPECT_EQ(FormEvents(), (std::vector<std::string>{"A.OnShow"}));
    EXPECT_TRUE(FormA->Visible());
    EXPECT_FALSE(formB->Visible());
}

}  // namespace
