// The executable on desktops of the tests' own: under no window manager,
// openbox and xfwm4; on screens of two monitors, of changing size, and of 16
// and 8 bits per pixel.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "E2EFixture.h"
#include "PrivateDesktop.h"
#include "support/Eventually.h"
#include "support/XWindowTree.h"

using namespace std::chrono_literals;

namespace {

// How soon the saver must answer a change of the desktop: a wide margin over
// the round trip it takes, not a measurement.
constexpr std::chrono::milliseconds promptly{500};

const char* nameOf(Manager manager) {
    switch (manager) {
        case Manager::Nothing: return "NoManager";
        case Manager::Openbox: return "Openbox";
        case Manager::Xfwm4: return "Xfwm4";
    }
    return "";
}

bool within(std::chrono::milliseconds limit, const std::function<bool()>& holds) {
    return Eventually(holds, limit, std::chrono::milliseconds(5));
}

// A window as the user sees it: the program's own window, and the frame that
// a manager may have put around it (the window itself where none did).
struct Framed {
    Window client = None;
    display::Rect frame;
};

// A private desktop first, so that the fixture's probe and program run on it.
class DesktopHolder {
protected:
    DesktopHolder(Manager manager, const std::string& screen) : desktop(manager, screen) {}
    PrivateDesktop desktop;
};

class DesktopE2ETest : public DesktopHolder, public E2EFixture {
protected:
    DesktopE2ETest(Manager manager, const std::string& screen)
        : DesktopHolder(manager, screen), E2EFixture(desktop.name()) {
        probe.movePointer(5, 5);
    }

    std::optional<Framed> framed(const std::string& caption) const {
        ::Display* display = probe.get();
        for (const auto& [top, a] : ShownChildren(display, probe.root())) {
            std::vector<Window> candidates{top};
            for (std::size_t i = 0; i < candidates.size() && i < 64; ++i) {
                Atom type = None;
                const auto name = probe.property(candidates[i], "_NET_WM_NAME", type);
                if (name && std::string(name->begin(), name->end()) == caption) {
                    return Framed{candidates[i],
                                  {a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width}};
                }
                for (Window child : ChildrenOf(display, candidates[i])) candidates.push_back(child);
            }
        }
        return std::nullopt;
    }

    // The mapped window at the top of the stack.
    Window topmost() const {
        const std::vector<ShownWindow> shown = ShownChildren(probe.get(), probe.root());
        return shown.empty() ? None : shown.back().id;
    }

    Window focus() const {
        Window focused = None;
        int revert = 0;
        XGetInputFocus(probe.get(), &focused, &revert);
        return focused;
    }

    // A window of another program, mapped above everything.
    Window mapOtherWindow(display::Rect at, bool overrideRedirect) {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = overrideRedirect ? True : False;
        attributes.background_pixel = WhitePixel(probe.get(), DefaultScreen(probe.get()));
        const Window window = XCreateWindow(probe.get(), probe.root(), at.x, at.y, static_cast<unsigned>(at.width),
                                            static_cast<unsigned>(at.height), 0, CopyFromParent, InputOutput,
                                            CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
        XMapRaised(probe.get(), window);
        probe.sync();
        others_.push_back(window);
        return window;
    }

    // The desktop goes with the test, and a manager maps and unmaps windows
    // of its own: only the input must be free.
    void TearDown() override {
        for (Window window : others_) XDestroyWindow(probe.get(), window);
        probe.sync();
        endPrograms();
        EXPECT_TRUE(eventually([&] { return inputIsFree(); })) << "the test left a grab behind";
    }

    void runXrandr(const std::vector<std::string>& arguments) {
        std::vector<std::string> argv{"xrandr"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        Process xrandr(argv, {{"DISPLAY", desktop.name()}}, newLogPath());
        ASSERT_TRUE(xrandr.waitFor(patience)) << "xrandr did not finish";
    }

private:
    std::vector<Window> others_;
};

// ---- under each window manager ---------------------------------------------------

class ManagedDesktopTest : public DesktopE2ETest, public ::testing::WithParamInterface<Manager> {
protected:
    ManagedDesktopTest() : DesktopE2ETest(GetParam(), "2048x768x24") {}

    // Two monitors side by side; the right one is the primary.
    void setTwoMonitors() {
        ::Display* display = probe.get();
        const char* names[] = {"LEFT", "RIGHT"};
        for (int i = 0; i < 2; ++i) {
            XRRMonitorInfo* monitor = XRRAllocateMonitor(display, 0);
            monitor->name = XInternAtom(display, names[i], False);
            monitor->primary = i == 1 ? True : False;
            monitor->x = i * 1024;
            monitor->width = 1024;
            monitor->height = 768;
            monitor->mwidth = 270;
            monitor->mheight = 200;
            XRRSetMonitor(display, probe.root(), monitor);
            XRRFreeMonitors(monitor);
        }
        probe.sync();
    }
};

// The frame, not only the client area, sits in the middle of the primary
// monitor (within 2 pixels: a frame of odd size cannot be centred exactly).
TEST_P(ManagedDesktopTest, TheDialogsFrameIsCentredOnThePrimaryMonitor) {
    setTwoMonitors();
    start({});
    ASSERT_TRUE(eventually([&] { return framed("Vorlanta Settings").has_value(); })) << "no dialog on the screen";
    std::optional<Framed> dialog;
    // A manager may still be settling the frame just after mapping it.
    ASSERT_TRUE(eventually([&] {
        dialog = framed("Vorlanta Settings");
        const display::Rect f = dialog->frame;
        return std::abs(f.x - (1024 + (1024 - f.width) / 2)) <= 2 && std::abs(f.y - (768 - f.height) / 2) <= 2;
    })) << "the frame is at "
        << dialog->frame.x << "," << dialog->frame.y << " size " << dialog->frame.width << "x" << dialog->frame.height;
    if (GetParam() != Manager::Nothing) {
        EXPECT_GT(dialog->frame.width, 216) << "no manager's frame around the dialog";
    }
}

// The dialog's frame offers Move and Close; it can be neither resized nor
// maximised. (openbox keeps Minimise on every window by its own policy, so
// only xfwm4 can show that it is not offered.)
TEST_P(ManagedDesktopTest, TheManagerOffersTheDialogMoveAndCloseButNotMaximiseOrResize) {
    if (GetParam() == Manager::Nothing) GTEST_SKIP() << "without a manager nobody offers anything";
    start({});
    std::vector<std::string> actions;
    ASSERT_TRUE(eventually([&] {
        const auto dialog = framed("Vorlanta Settings");
        if (!dialog) return false;
        Atom type = None;
        const auto bytes = probe.property(dialog->client, "_NET_WM_ALLOWED_ACTIONS", type);
        if (!bytes || bytes->empty()) return false;
        actions.clear();
        for (std::size_t i = 0; i + sizeof(long) <= bytes->size(); i += sizeof(long)) {
            Atom atom = None;
            std::memcpy(&atom, bytes->data() + i, sizeof(long));
            char* name = XGetAtomName(probe.get(), atom);
            actions.emplace_back(name);
            XFree(name);
        }
        return true;
    })) << "the manager lists no allowed actions";
    auto offers = [&](const char* action) {
        return std::find(actions.begin(), actions.end(), action) != actions.end();
    };
    EXPECT_TRUE(offers("_NET_WM_ACTION_MOVE"));
    EXPECT_TRUE(offers("_NET_WM_ACTION_CLOSE"));
    EXPECT_FALSE(offers("_NET_WM_ACTION_MAXIMIZE_HORZ"));
    EXPECT_FALSE(offers("_NET_WM_ACTION_MAXIMIZE_VERT"));
    EXPECT_FALSE(offers("_NET_WM_ACTION_RESIZE"));
    if (GetParam() == Manager::Xfwm4) {
        EXPECT_FALSE(offers("_NET_WM_ACTION_MINIMIZE"));
    }
}

TEST_P(ManagedDesktopTest, WindowsMappedOverTheSaverAreCoveredAgain) {
    start({"/S"});
    ASSERT_NO_FATAL_FAILURE(awaitSaver());
    const Window cover = fullScreenWindow()->id;
    mapOtherWindow({100, 100, 200, 150}, true);
    EXPECT_TRUE(within(promptly, [&] { return topmost() == cover; })) << "a pop-up stays above the saver";
    mapOtherWindow({300, 200, 200, 150}, false);
    EXPECT_TRUE(within(promptly, [&] { return topmost() == cover; })) << "a new window stays above the saver";
}

TEST_P(ManagedDesktopTest, TheFocusGoesBackWhereItWasWhenTheSaverEnds) {
    const Window other = mapOtherWindow({100, 100, 200, 150}, false);
    ASSERT_TRUE(eventually([&] { return IsShown(probe.get(), other); }));
    XSetInputFocus(probe.get(), other, RevertToPointerRoot, CurrentTime);
    probe.sync();
    ASSERT_TRUE(eventually([&] { return focus() == other; }));
    Process& saver = start({"/S"});
    ASSERT_NO_FATAL_FAILURE(awaitSaver());
    tap(XK_a);
    EXPECT_EQ(saver.waitFor(patience), 0) << saver.stderrText();
    EXPECT_TRUE(eventually([&] { return focus() == other; })) << "the focus is on " << focus();
}

// ---- the error box ---------------------------------------------------------------------

// OK fails when a folder stands where the settings file goes: the error box
// comes up over the dialog.
class ErrorBoxDesktopTest : public ManagedDesktopTest {
protected:
    // Returns with the box on the screen and the dialog's client window.
    Window raiseTheBox() {
        EXPECT_TRUE(eventually([&] {
            const auto dialog = framed("Vorlanta Settings");
            return dialog && focus() == dialog->client;
        })) << "no dialog with the focus";
        std::filesystem::create_directories(settingsPath());
        tap(XK_Tab);  // from the speed box to OK
        tap(XK_Return);
        EXPECT_TRUE(eventually([&] { return framed("vorlanta").has_value(); })) << "no error box";
        return framed("Vorlanta Settings")->client;
    }
    bool boxUp() const { return framed("vorlanta").has_value(); }
    std::vector<std::string> atoms(Window window, const char* property) const {
        Atom type = None;
        std::vector<std::string> names;
        const auto bytes = probe.property(window, property, type);
        for (std::size_t i = 0; bytes && i + sizeof(long) <= bytes->size(); i += sizeof(long)) {
            Atom atom = None;
            std::memcpy(&atom, bytes->data() + i, sizeof(long));
            char* name = XGetAtomName(probe.get(), atom);
            names.emplace_back(name);
            XFree(name);
        }
        return names;
    }
};

// The box belongs to the dialog; a click on the dialog does not take the keys
// from the box, and the dialog, moved out from under the box, shows its
// controls again while the box is still up.
TEST_P(ErrorBoxDesktopTest, TheBoxIsModalForTheDialogWhichStillRepaints) {
    Process& program = start({});
    const Window dialogClient = raiseTheBox();
    ASSERT_TRUE(boxUp());
    const Window box = framed("vorlanta")->client;
    Window transientFor = None;
    EXPECT_TRUE(XGetTransientForHint(probe.get(), box, &transientFor));
    EXPECT_EQ(transientFor, dialogClient);
    const auto states = atoms(box, "_NET_WM_STATE");
    EXPECT_NE(std::find(states.begin(), states.end(), "_NET_WM_STATE_MODAL"), states.end());

    // The box is centred where the dialog was; the dialog moves to the top-left corner.
    XMoveWindow(probe.get(), dialogClient, 20, 40);
    probe.sync();
    display::Rect dialogArea;
    EXPECT_TRUE(eventually([&] {
        const auto dialog = framed("Vorlanta Settings");
        dialogArea = dialog ? dialog->frame : display::Rect{};
        return dialog && dialog->frame.x < 200;
    })) << "the dialog did not move";
    EXPECT_TRUE(eventually([&] { return someScreenPixel(dialogArea, [](unsigned long pixel) { return pixel == 0; }); }))
        << "the dialog shows no black text or frames: it was not repainted";

    probe.movePointer(dialogArea.x + dialogArea.width / 2, dialogArea.y + dialogArea.height - 10);
    probe.button(1, true);
    probe.button(1, false);
    probe.sync();
    tap(XK_Return);
    EXPECT_TRUE(eventually([&] { return !boxUp(); })) << "Enter after a click on the dialog left the box up";
    EXPECT_TRUE(program.keepsRunningFor(settle)) << program.stderrText();
    EXPECT_TRUE(framed("Vorlanta Settings").has_value());
}

TEST_P(ErrorBoxDesktopTest, ACloseRequestToTheDialogWhileTheBoxIsUpIsRefused) {
    Process& program = start({});
    const Window dialogClient = raiseTheBox();
    ASSERT_TRUE(boxUp());
    probe.sendDeleteWindow(dialogClient);
    probe.sync();
    EXPECT_TRUE(program.keepsRunningFor(settle)) << "the close request ended the program at once";
    tap(XK_Return);
    EXPECT_TRUE(eventually([&] { return !boxUp(); }));
    EXPECT_TRUE(program.keepsRunningFor(settle)) << "the close request ended the program once the box was gone";
    EXPECT_TRUE(framed("Vorlanta Settings").has_value());
}

INSTANTIATE_TEST_SUITE_P(Managers, ErrorBoxDesktopTest, ::testing::Values(Manager::Nothing, Manager::Openbox),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

INSTANTIATE_TEST_SUITE_P(Managers, ManagedDesktopTest,
                         ::testing::Values(Manager::Nothing, Manager::Openbox, Manager::Xfwm4),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

// ---- a screen that changes its size -------------------------------------------------

class ScreenChangeTest : public DesktopE2ETest {
protected:
    // The server's screen can shrink from, and grow back to, its first size.
    ScreenChangeTest() : DesktopE2ETest(Manager::Nothing, "1024x768x24") {}

    // This connection's own idea of the screen's size stays as it was at
    // start, so the size is given.
    bool covers(display::Size size) {
        const auto windows = mappedTopLevels(probe);
        return std::any_of(windows.begin(), windows.end(),
                           [&](const TopLevel& w) {
                               return w.overrideRedirect && w.bounds == display::Rect{0, 0, size.width, size.height};
                           }) &&
               !inputIsFree();
    }
    bool coversSomething() {
        const auto windows = mappedTopLevels(probe);
        return std::any_of(windows.begin(), windows.end(), [](const TopLevel& w) { return w.overrideRedirect; });
    }
};

TEST_F(ScreenChangeTest, TheSaverShrinksAndGrowsWithTheScreenAtOnce) {
    start({"/S"});
    ASSERT_NO_FATAL_FAILURE(awaitSaver());
    runXrandr({"--fb", "800x600"});
    EXPECT_TRUE(within(promptly, [&] { return covers({800, 600}); })) << "the saver does not fit the smaller screen";
    runXrandr({"--fb", "1024x768"});
    EXPECT_TRUE(within(promptly, [&] { return covers({1024, 768}); })) << "the saver does not cover the larger screen";
    // The figure goes on in the whole new area: sooner or later it is drawn
    // where the smaller screen ended.
    EXPECT_TRUE(eventually([&] {
        return someScreenPixel({800, 0, 224, 768}, [](unsigned long p) { return p != 0; }) ||
               someScreenPixel({0, 600, 1024, 168}, [](unsigned long p) { return p != 0; });
    })) << "the figure keeps to the old area";
}

TEST_F(ScreenChangeTest, APreviewAfterTheScreenChangedCoversItsNewSize) {
    start({});
    ASSERT_TRUE(eventually([&] { return framed("Vorlanta Settings").has_value(); }));
    auto preview = [&](display::Size size) {
        tap(XK_Return);
        EXPECT_TRUE(eventually([&] { return covers(size); })) << size.width << "x" << size.height;
        tap(XK_a);
        EXPECT_TRUE(eventually([&] { return !coversSomething(); })) << "the preview did not end";
    };
    for (KeySym key : {XK_Tab, XK_Tab, XK_Tab}) tap(key);
    preview({1024, 768});
    runXrandr({"--fb", "800x600"});
    preview({800, 600});
}

// ---- screens of fewer colours ------------------------------------------------------------

class ColourDepthTest : public DesktopE2ETest, public ::testing::WithParamInterface<int> {
protected:
    ColourDepthTest() : DesktopE2ETest(Manager::Nothing, "1024x768x" + std::to_string(GetParam())) {}

    static int channel(display::Color c, int shift) { return static_cast<int>(c >> shift & 0xFF); }
};

// The figure starts in blue 247, green about 50, and counts up from there
// through the red byte: on any visual it must show in those colours.
TEST_P(ColourDepthTest, TheFigureIsDrawnInItsColours) {
    start({"/S"});
    ASSERT_TRUE(eventually([&] { return fullScreenWindow().has_value(); }));
    EXPECT_TRUE(eventually([&] {
        for (display::Color c : probe.colors({0, 0, 400, 230})) {
            if (c != 0 && std::abs(channel(c, 16) - 247) <= 8 && channel(c, 8) >= 40) return true;
        }
        return false;
    })) << "no line of the figure in its colour";
    for (display::Color c : probe.colors({600, 400, 300, 300})) {
        if (c != 0) {
            ADD_FAILURE() << "the cover is not black where no line is drawn yet: 0x" << std::hex << c;
            break;
        }
    }
}

// Grey buttons with black letters, not black on black.
TEST_P(ColourDepthTest, TheDialogShowsItsGreyFaceAndBlackLetters) {
    start({});
    std::optional<Framed> dialog;
    ASSERT_TRUE(eventually([&] { return (dialog = framed("Vorlanta Settings")).has_value(); }));
    // The "Speed:" label, right-aligned in 45 x 16 pixels at 13, 11.
    const display::Rect label{dialog->frame.x + 13, dialog->frame.y + 11, 45, 16};
    EXPECT_TRUE(eventually([&] {
        int black = 0;
        int grey = 0;
        for (display::Color c : probe.colors(label)) {
            black += c == 0 ? 1 : 0;
            grey += (channel(c, 0) >= 184 && channel(c, 0) <= 200) ? 1 : 0;
        }
        return black > 20 && grey > 45 * 16 / 2;
    })) << "the label is not black letters on the grey face";
}

INSTANTIATE_TEST_SUITE_P(Depths, ColourDepthTest, ::testing::Values(16, 8),
                         [](const auto& info) { return std::to_string(info.param) + "Bit"; });

// ---- a desktop of high resolution ----------------------------------------------------

class HighDpiTest : public DesktopE2ETest {
protected:
    HighDpiTest() : DesktopE2ETest(Manager::Nothing, "1024x768x24") {}

    // What desktops do for a screen of high resolution: Xft.dpi in the server's resources.
    void setXftDpi(int dpi) {
        const std::string resources = newLogPath() + ".Xresources";
        std::ofstream(resources) << "Xft.dpi: " << dpi << "\n";
        Process xrdb({"xrdb", "-merge", resources}, {{"DISPLAY", desktop.name()}}, newLogPath());
        ASSERT_EQ(xrdb.waitFor(patience), 0) << "xrdb failed";
    }
};

// At Xft.dpi 192 the dialog doubles, its letters with it.
TEST_F(HighDpiTest, AtXftDpi192TheDialogIsTwiceItsDesignedSize) {
    ASSERT_NO_FATAL_FAILURE(setXftDpi(192));
    start({});
    std::optional<Framed> dialog;
    ASSERT_TRUE(eventually([&] { return (dialog = framed("Vorlanta Settings")).has_value(); }));
    Window root = None;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(probe.get(), dialog->client, &root, &x, &y, &width, &height, &border, &depth);
    EXPECT_EQ(width, 432u);
    EXPECT_EQ(height, 190u);
    // The left part of the "Speed:" label, designed right-aligned in 45 x 16
    // pixels at 13, 11 (above OK at 8, 48): letters of the doubled size reach
    // over 14 rows of it, letters of the designed size only its top 6.
    const display::Rect label{dialog->frame.x + 26, dialog->frame.y + 22, 36, 22};
    int rows = 0;
    EXPECT_TRUE(eventually([&] {
        const std::vector<display::Color> pixels = probe.colors(label);
        int first = label.height, last = -1;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            if (pixels[i] != 0) continue;
            const int row = static_cast<int>(i) / label.width;
            first = std::min(first, row);
            last = std::max(last, row);
        }
        rows = last - first + 1;
        return rows >= 14;
    })) << "the label's letters reach over "
        << rows << " rows";
}

}  // namespace
