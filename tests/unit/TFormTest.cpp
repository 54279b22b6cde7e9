/*
 * Tests TForm against a headless display using two forms, Main and Other. Both are created in the
 * fixture, Main first, so Main is the application's main form. TakeAllMessages drains the queue to
 * show what Close, Show and window-state changes post. The form event log and an observer show
 * when OnShow, OnHide and OnActivate fire relative to the window appearing. Parameterised suites
 * check the window kind and input grab each border and style combination gets, centring on the
 * primary monitor with the frame counted, and which frame commands each border style offers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessFixture.h"
#include "MessageRecorder.h"
#include "TLoggingForm.h"
#include "forms/TApplication.h"
#include "forms/TForm.h"
#include "winapi/Messages.h"

namespace {

constexpr char kMainLayout[] = R"(object Main: TMain
  Left = 10
  Top = 20
  ClientWidth = 200
  ClientHeight = 100
  OnShow = FormShow
  OnHide = FormHide
  OnActivate = FormActivate
end)";
constexpr char kOtherLayout[] = R"(object Other: TOther
  Left = 30
  Top = 40
  ClientWidth = 120
  ClientHeight = 80
  OnShow = FormShow
  OnHide = FormHide
  OnActivate = FormActivate
end)";
constexpr char kCoverLayout[] = R"(object Cover: TCover
  BorderStyle = bsNone
  FormStyle = fsStayOnTop
  ClientWidth = 376
  ClientHeight = 206
end)";
constexpr char kBorderlessLayout[] = R"(object Borderless: TBorderless
  BorderStyle = bsNone
  ClientWidth = 376
  ClientHeight = 206
end)";
constexpr char kOnTopLayout[] = R"(object OnTop: TOnTop
  BorderStyle = bsDialog
  FormStyle = fsStayOnTop
  ClientWidth = 376
  ClientHeight = 206
end)";
constexpr char kCentredLayout[] = R"(object Centred: TCentred
  Left = 5
  Top = 6
  ClientWidth = 200
  ClientHeight = 100
  Position = poScreenCenter
end)";

using TMainForm = TTestForm<kMainLayout>;
using TOtherForm = TTestForm<kOtherLayout>;

// Returns the new form as a plain TForm so that parameter tables can hold a pointer to each
// instantiation.
template <const char* Layout>
TForm* CreateTestForm(TApplication& app) {
    TTestForm<Layout>* form = nullptr;
    app.CreateForm(form);
    return form;
}

// Peeks until the queue is empty. Used both to read what an action posted and to discard earlier
// messages.
std::vector<MSG> TakeAllMessages() {
    std::vector<MSG> taken;
    MSG msg;
    while (PeekMessage(msg)) taken.push_back(msg);
    return taken;
}

bool Contains(const std::vector<MSG>& messages, UINT message) {
    for (const MSG& msg : messages)
        if (msg.message == message) return true;
    return false;
}

// Other is created but has no window until something needs one.
class TFormTest : public HeadlessFixture {
protected:
    TFormTest() {
        FormEvents().clear();
        WindowProcLog().clear();
        FormEventObserver() = nullptr;
        app.CreateForm(main);
        app.CreateForm(other);
    }
    ~TFormTest() override { FormEventObserver() = nullptr; }

    display::WindowId Surface(TForm* form) { return GetWindowSurface(form->Handle()); }

    // The application owns both forms and destroys them when the fixture ends.
    TApplication app{"/usr/bin/vorlanta"};
    TMainForm* main = nullptr;
    TOtherForm* other = nullptr;
};

// Closing the main form only posts WM_QUIT with code 0 and raises no form events; the form stays
// visible and on screen. Close is called twice, and only the first queued message is checked.
TEST_F(TFormTest, ClosingTheMainFormAsksTheApplicationToEndAndLeavesItVisible) {
    main->Show();
    TakeAllMessages();
    FormEvents().clear();

    main->Close();
    main->Close();

    EXPECT_TRUE(main->Visible());
    EXPECT_TRUE(screen->isShown(Surface(main)));
    EXPECT_TRUE(FormEvents().empty());
    const std::vector<MSG> queued = TakeAllMessages();
    ASSERT_FALSE(queued.empty());
    EXPECT_EQ(queued[0].message, WM_QUIT);
    EXPECT_EQ(queued[0].wParam, 0);
}

// Other is hidden before Close returns. OnHide runs while it is still on screen, Main is then
// reactivated, and no quit is posted.
TEST_F(TFormTest, ClosingAnotherFormHidesItBeforeCloseReturns) {
    main->Show();
    other->Show();
    bool onScreenDuringOnHide = false;
    FormEventObserver() = [&](TLoggingForm& form, std::string_view event) {
        if (event == "OnHide") onScreenDuringOnHide = screen->isShown(Surface(&form));
    };
    FormEvents().clear();

    other->Close();

    EXPECT_EQ(FormEvents(), (std::vector<std::string>{"Other.OnHide", "Main.OnActivate"}));
    EXPECT_TRUE(onScreenDuringOnHide);
    EXPECT_FALSE(other->Visible());
    EXPECT_FALSE(screen->isShown(Surface(other)));
    EXPECT_FALSE(Contains(TakeAllMessages(), WM_QUIT));
}

// The second Close finds Other already hidden, so it raises no events and posts no quit.
TEST_F(TFormTest, ClosingAHiddenFormDoesNothing) {
    other->Show();
    other->Close();
    FormEvents().clear();

    other->Close();

    EXPECT_TRUE(FormEvents().empty());
    EXPECT_FALSE(Contains(TakeAllMessages(), WM_QUIT));
}

// OnShow fires before the window is on screen and OnActivate after it, and the shown window takes
// the focus.
TEST_F(TFormTest, ShowRunsOnShowBeforeTheWindowIsOnScreenThenActivatesIt) {
    std::vector<std::pair<std::string, bool>> seen;
    FormEventObserver() = [&](TLoggingForm& form, std::string_view event) {
        seen.emplace_back(event, screen->isShown(Surface(&form)));
    };

    main->Show();

    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"OnShow", false}, {"OnActivate", true}}));
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(screen->focused(), Surface(main));
}

// Reading ClientWidth allocates the window at the layout's 30, 40, 120, 80 without showing it.
TEST_F(TFormTest, ReadingTheClientSizeCreatesTheWindowAtItsDesignedSize) {
    ASSERT_FALSE(other->HandleAllocated());
    EXPECT_EQ(other->ClientWidth(), 120);
    EXPECT_TRUE(other->HandleAllocated());
    EXPECT_EQ(other->ClientHeight(), 80);
    EXPECT_EQ(screen->windowBounds(Surface(other)), (display::Rect{30, 40, 120, 80}));
    EXPECT_FALSE(screen->isShown(Surface(other)));
}

// Maximised, the client area fills the 1024 by 768 screen. Setting wsMaximized again must neither
// clear the window, as the white pixel at 500, 400 shows, nor queue a paint.
TEST_F(TFormTest, MaximisingMakesTheClientAreaTheScreenAndAgainChangesNothing) {
    main->Show();
    main->SetWindowState(wsMaximized);
    EXPECT_EQ(main->WindowState(), wsMaximized);
    EXPECT_EQ(main->ClientWidth(), 1024);
    EXPECT_EQ(main->ClientHeight(), 768);
    EXPECT_EQ(screen->windowBounds(Surface(main)), (display::Rect{0, 0, 1024, 768}));
    TakeAllMessages();
    main->Canvas()->FillRect(display::Rect{500, 400, 1, 1}, clWhite);

    main->SetWindowState(wsMaximized);

    EXPECT_EQ(screen->pixels(Surface(main)).at(500, 400), 0xFFFFFFu) << "the window was not cleared again";
    EXPECT_FALSE(Contains(TakeAllMessages(), WM_PAINT));
}

// The state set while hidden takes effect on Show.
TEST_F(TFormTest, AFormMaximisedWhileHiddenShowsMaximised) {
    main->SetWindowState(wsMaximized);
    main->Show();
    EXPECT_EQ(screen->windowBounds(Surface(main)), (display::Rect{0, 0, 1024, 768}));
    EXPECT_EQ(main->ClientWidth(), 1024);
}

// At 1, 2 and 3 ms of display time Other shows, Other closes, and Main closes, which ends Run.
// Activation is sent straight to the windows, while queued messages such as WM_PAINT pass the
// hook. Main activates at start, deactivates when Other shows, and activates again when Other
// closes.
TEST_F(TFormTest, ActivationIsSentToTheWindowsAndNeverReachesTheHook) {
    std::vector<MSG> hooked;
    struct Hook {
        std::vector<MSG>* log;
        void Record(MSG& msg, bool&) { log->push_back(msg); }
    } hook{&hooked};
    app.OnMessage = TMessageEvent::bind<&Hook::Record>(&hook);
    screen->at(1000, [&](display::HeadlessDisplay&) { other->Show(); });
    screen->at(2000, [&](display::HeadlessDisplay&) { other->Close(); });
    screen->at(3000, [&](display::HeadlessDisplay&) { main->Close(); });

    app.Run();

    std::vector<std::pair<HWND, WPARAM>> activations;
    for (const MSG& msg : WindowProcLog())
        if (msg.message == WM_ACTIVATE) activations.emplace_back(msg.hwnd, msg.wParam);
    const HWND m = main->Handle(), o = other->Handle();
    EXPECT_EQ(activations, (std::vector<std::pair<HWND, WPARAM>>{
                               {m, WA_ACTIVE}, {m, WA_INACTIVE}, {o, WA_ACTIVE}, {o, WA_INACTIVE}, {m, WA_ACTIVE}}));
    EXPECT_FALSE(Contains(hooked, WM_ACTIVATE));
    EXPECT_TRUE(Contains(hooked, WM_PAINT)) << "queued messages do reach the hook";
    EXPECT_EQ(FormEvents(), (std::vector<std::string>{"Main.OnShow", "Main.OnActivate", "Other.OnShow",
                                                      "Other.OnActivate", "Other.OnHide", "Main.OnActivate"}));
}

// One window-kind case: a form factory, whether the application runs inside a host, the expected
// window kind, and whether showing grabs input.
struct KindCase {
    const char* name;
    TForm* (*create)(TApplication&);
    bool insideHost;
    display::WindowKind kind;
    bool grabs;
};

class TFormKindTest : public TFormTest, public ::testing::WithParamInterface<KindCase> {};

// The saver's window is the cover (inside a host, the host's window shows
// it); it must get every key and pointer movement on the screen, but only
// while it is up. The backend keeps a host's input for the host.
TEST_P(TFormKindTest, OnlyTheCoverIsOneAndHoldsTheInputWhileShown) {
    app.InsideHost = GetParam().insideHost;
    TForm* form = GetParam().create(app);
    form->Show();
    EXPECT_EQ(screen->spec(Surface(form)).kind, GetParam().kind);
    // The grab follows visibility: it is taken on each Show and released on Hide.
    EXPECT_EQ(screen->grabbed(), GetParam().grabs ? Surface(form) : 0);
    form->Hide();
    EXPECT_EQ(screen->grabbed(), 0u);
    form->Show();
    EXPECT_EQ(screen->grabbed(), GetParam().grabs ? Surface(form) : 0);
}

using display::WindowKind;
// Only the borderless stay-on-top layout becomes a Cover, or Hosted inside a host, and it grabs in
// both cases. A borderless layout alone, or a stay-on-top dialog, becomes a Dialog and grabs
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Styles, TFormKindTest,
    ::testing::Values(KindCase{"BorderlessOnTop", &CreateTestForm<kCoverLayout>, false, WindowKind::Cover, true},
                      KindCase{"BorderlessOnTopInHost", &CreateTestForm<kCoverLayout>, true, WindowKind::Hosted, true},
                      KindCase{"Borderless", &CreateTestForm<kBorderlessLayout>, false, WindowKind::Dialog, false},
                      KindCase{"BorderlessInHost", &CreateTestForm<kBorderlessLayout>, true, WindowKind::Dialog, false},
                      KindCase{"DialogOnTop", &CreateTestForm<kOnTopLayout>, false, WindowKind::Dialog, false},
                      KindCase{"DialogOnTopInHost", &CreateTestForm<kOnTopLayout>, true, WindowKind::Dialog, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct CentringCase {
    const char* name;
    display::Size screen;
    std::optional<display::Rect> primaryMonitor;
    display::FrameExtents frame;
    display::Point frameTopLeft;  // Left and Top
};

void PrintTo(const CentringCase& c, std::ostream* out) { *out << c.name; }

class TFormCentringTest : public HeadlessFixture, public ::testing::WithParamInterface<CentringCase> {
protected:
    // The display is built with the case's screen size. The primary monitor, when given, bounds
    // the centring, and the dialog frame is set before any form exists.
    TFormCentringTest() : HeadlessFixture(std::make_unique<display::HeadlessDisplay>(GetParam().screen)) {
        if (GetParam().primaryMonitor) screen->setPrimaryMonitor(*GetParam().primaryMonitor);
        screen->setDialogFrame(GetParam().frame);
    }
    TApplication app{"/usr/bin/vorlanta"};
};

// What is centred is the window as the user sees it, its frame included, and
// on the primary monitor rather than across the seam between two.
TEST_P(TFormCentringTest, AScreenCentredFormIsShownWithItsFrameInTheMiddleOfThePrimaryMonitor) {
    TForm* form = CreateTestForm<kCentredLayout>(app);
    form->Show();
    const display::Point at = GetParam().frameTopLeft;
    const display::FrameExtents& frame = GetParam().frame;
    EXPECT_EQ(screen->windowBounds(GetWindowSurface(form->Handle())),
              (display::Rect{at.x + frame.left, at.y + frame.top, 200, 100}));
    EXPECT_EQ(form->Left, at.x);
    EXPECT_EQ(form->Top, at.y);
}

// Plain gives (1024 - 200) / 2 = 412 and (768 - 100) / 2 = 334, and the odd screen rounds down to
// the same. SecondMonitor gives 1024 + (1280 - 208) / 2 = 1560 and (1024 - 128) / 2 = 448. A
// screen or monitor smaller than the form pins the form to its top-left corner.
INSTANTIATE_TEST_SUITE_P(
    Screens, TFormCentringTest,
    ::testing::Values(
        CentringCase{"Plain", {1024, 768}, std::nullopt, {}, {412, 334}},
        CentringCase{"OddScreen", {1025, 769}, std::nullopt, {}, {412, 334}},
        CentringCase{"JustLarger", {201, 101}, std::nullopt, {}, {0, 0}},
        CentringCase{"TooSmall", {150, 80}, std::nullopt, {}, {0, 0}},
        // 208 x 128 framed: (1024 - 208) / 2, (768 - 128) / 2.
        CentringCase{"Framed", {1024, 768}, std::nullopt, {4, 4, 24, 4}, {408, 320}},
        CentringCase{"SecondMonitor", {2304, 1024}, display::Rect{1024, 0, 1280, 1024}, {4, 4, 24, 4}, {1560, 448}},
        CentringCase{"FirstOfTwoMonitors", {2048, 768}, display::Rect{0, 0, 1024, 768}, {}, {412, 334}},
        CentringCase{"MonitorTooSmall", {1024, 768}, display::Rect{100, 50, 150, 80}, {}, {100, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

// One frame case: a border style, a BorderIcons mask, and the frame commands the window spec must
// carry.
struct FrameCase {
    const char* name;
    TBorderStyle style;
    unsigned icons;
    display::FrameCommands commands;
};

void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

class TFormFrameTest : public HeadlessFixture, public ::testing::WithParamInterface<FrameCase> {};

// The frame offers Close where the form has a system menu (a border and the
// icon), and nothing more whatever the other icons and the style say.
TEST_P(TFormFrameTest, TheFrameOffersCloseWhereTheFormHasASystemMenu) {
    // Built directly rather than through CreateForm. Reading Handle creates the window with the
    // style and icons set just before it.
    TForm form(nullptr);
    form.BorderStyle = GetParam().style;
    form.BorderIcons = GetParam().icons;
    EXPECT_EQ(screen->spec(GetWindowSurface(form.Handle())).commands, GetParam().commands);
}

constexpr unsigned allIcons = biSystemMenu | biMinimize | biMaximize;

// Close is offered exactly when the style has a border and biSystemMenu is set. Minimise and
// maximise icons never add commands.
INSTANTIATE_TEST_SUITE_P(
    Styles, TFormFrameTest,
    ::testing::Values(FrameCase{"None", bsNone, allIcons, {}},
                      FrameCase{"DialogWithSystemMenu", bsDialog, biSystemMenu, {.close = true}},
                      FrameCase{"DialogWithAllIcons", bsDialog, allIcons, {.close = true}},
                      FrameCase{"DialogWithoutIcons", bsDialog, 0, {}},
                      FrameCase{"SingleWithMinimize", bsSingle, biSystemMenu | biMinimize, {.close = true}},
                      FrameCase{"SizeableWithAllIcons", bsSizeable, allIcons, {.close = true}},
                      FrameCase{"SizeableBoxesWithoutSystemMenu", bsSizeable, biMinimize | biMaximize, {}},
                      FrameCase{"ToolWindow", bsToolWindow, allIcons, {.close = true}},
                      FrameCase{"SizeableToolWindow", bsSizeToolWin, allIcons, {.close = true}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
