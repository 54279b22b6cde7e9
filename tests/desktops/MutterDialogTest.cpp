// The settings dialog on GNOME's compositor, mutter, headless with a monitor
// of two pixels per point: mutter frames no window, so the dialog draws its
// own frame, at the monitor's scale, on the toplevel's surface with the
// window inside it; keys and clicks reach it where they were aimed. Mutter
// has no way to read its screen back without a desktop's screencast
// service: the dialog's protocol log (WAYLAND_DEBUG) tells what it showed
// and where the pointer is over it.
#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

#include <regex>
#include <sstream>

#include "GnomeSession.h"
#include "support/Eventually.h"
#include "support/Files.h"

using namespace std::chrono_literals;

namespace {

constexpr auto patience = 10s;
// Evdev's codes of the keys typed.
constexpr unsigned key3 = 4, keyTab = 15, keyEnter = 28;

// A position on a surface, in points.
struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// The surfaces of the dialog: the toplevel's, on which the frame is drawn,
// and the window's, a subsurface of it.
struct Surfaces {
    std::string toplevel, window;
};
std::optional<Surfaces> dialogSurfaces(const std::string& log) {
    std::smatch found;
    const std::regex subsurface(R"(get_subsurface\(new id wl_subsurface@\d+, (wl_surface@\d+), (wl_surface@\d+)\))");
    if (!std::regex_search(log, found, subsurface)) return std::nullopt;
    return Surfaces{found[2], found[1]};
}

// Where the pointer is over `surface`, in points, as the last enter or
// motion told; none while it is elsewhere.
std::optional<Point> pointerOver(const std::string& log, const std::string& surface) {
    std::istringstream lines(log);
    const std::regex enter(R"(wl_pointer@\d+\.enter\(\d+, (wl_surface@\d+), ([-\d.]+), ([-\d.]+)\))");
    const std::regex motion(R"(wl_pointer@\d+\.motion\(\d+, ([-\d.]+), ([-\d.]+)\))");
    std::string over;
    std::optional<Point> at;
    for (std::string line; std::getline(lines, line);) {
        std::smatch found;
        if (std::regex_search(line, found, enter)) {
            over = found[1];
            at = Point{static_cast<int>(std::stod(found[2])), static_cast<int>(std::stod(found[3]))};
        } else if (std::regex_search(line, found, motion)) {
            at = Point{static_cast<int>(std::stod(found[1])), static_cast<int>(std::stod(found[2]))};
        } else if (line.find("wl_pointer@") != std::string::npos && line.find(".leave(") != std::string::npos) {
            over.clear();
        }
    }
    if (over != surface) return std::nullopt;
    return at;
}

class MutterDialogTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!GnomeSession::missingPrograms().empty()) return;
        session = new GnomeSession("1920x1080");
        session->setScale(2);
        // The seat has a keyboard once the remote desktop's first key came.
        session->pressKey(KEY_LEFTSHIFT);
    }
    static void TearDownTestSuite() {
        delete session;
        session = nullptr;
    }
    void SetUp() override {
        if (!session) GTEST_SKIP() << "mutter's GNOME session is not installed";
        windows = session->folder() / "windows";
        std::filesystem::remove_all(windows);
        std::filesystem::create_directories(windows);
    }

    // The dialog, once it holds the keyboard and has shown its surfaces.
    std::unique_ptr<Process> startDialog() {
        Environment env = session->environment();
        env["WAYLAND_DEBUG"] = "client";
        env["WINDIR"] = windows.string();
        auto dialog = std::make_unique<Process>(std::vector<std::string>{VORLANTA_EXECUTABLE}, env,
                                                (session->folder() / "dialog.log").string());
        EXPECT_TRUE(Eventually(
            [&] {
                const std::string log = dialog->stderrText();
                return dialogSurfaces(log) && std::regex_search(log, std::regex(R"(wl_keyboard@\d+\.enter)"));
            },
            patience, 20ms))
            << dialog->stderrText();
        return dialog;
    }
    std::optional<std::string> settingsFile() const {
        const auto file = windows / "Vorlanta.INI";
        if (!std::filesystem::exists(file)) return std::nullopt;
        return ReadFile(file);
    }

    static GnomeSession* session;
    std::filesystem::path windows;
};
GnomeSession* MutterDialogTest::session = nullptr;

// The frame reaches 4 points out on each side and 23 above the window
// (216 by 95 points), and its buffer has two pixels per point.
TEST_F(MutterDialogTest, DrawsItsOwnFrameAroundTheWindowAtTwoPixelsPerPoint) {
    auto dialog = startDialog();
    const std::string log = dialog->stderrText();
    const Surfaces surfaces = dialogSurfaces(log).value();
    EXPECT_NE(log.find(surfaces.toplevel + ".set_buffer_scale(2)"), std::string::npos);
    EXPECT_NE(log.find(surfaces.window + ".set_buffer_scale(2)"), std::string::npos);
    EXPECT_NE(log.find("set_position(4, 23)"), std::string::npos) << "the window inside the frame";
    EXPECT_NE(log.find("set_window_geometry(0, 0, 224, 122)"), std::string::npos) << "the frame's whole size";
    EXPECT_TRUE(std::regex_search(log, std::regex(R"(create_buffer\(new id wl_buffer@\d+, \d+, 448, 244, )")))
        << "a buffer of the frame's size at two pixels per point";
    session->pressKeys({key3});
    session->pressKeys({keyTab});
    session->pressKeys({keyEnter});
    EXPECT_EQ(dialog->waitFor(patience), 0) << dialog->stderrText();
    EXPECT_EQ(settingsFile(), "[Config]\nSpeed=3\n");
}

// The pointer, coming from the top left corner of the screen, finds the
// window and goes to the middle of OK (50, 70 in points), read back from
// where the dialog is told the pointer is.
TEST_F(MutterDialogTest, AClickLandsWhereItWasAimed) {
    session->movePointer(-4000, -4000);
    auto dialog = startDialog();
    const std::string window = dialogSurfaces(dialog->stderrText()).value().window;
    const Point ok{50, 70};
    std::optional<Point> at;
    for (int step = 0; step < 200 && !(at = pointerOver(dialog->stderrText(), window)); ++step) {
        session->movePointer(4, 3);
        Eventually([&] { return pointerOver(dialog->stderrText(), window).has_value(); }, 50ms, 10ms);
    }
    ASSERT_TRUE(at) << "the pointer never came over the window";
    for (int step = 0; step < 10 && (std::abs(at->x - ok.x) > 2 || std::abs(at->y - ok.y) > 2); ++step) {
        session->movePointer(ok.x - at->x, ok.y - at->y);
        const Point before = *at;
        Eventually(
            [&] {
                at = pointerOver(dialog->stderrText(), window);
                return at && *at != before;
            },
            patience, 10ms);
        ASSERT_TRUE(at) << "the pointer left the window";
    }
    session->click(BTN_LEFT);
    EXPECT_EQ(dialog->waitFor(patience), 0) << dialog->stderrText();
    EXPECT_EQ(settingsFile(), "[Config]\nSpeed=10\n");
}

}  // namespace
