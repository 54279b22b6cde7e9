// The settings dialog on GNOME's compositor, mutter, headless with a monitor
// of two pixels per point: mutter frames no window, so the dialog draws its
// own frame, at the monitor's scale, on the toplevel's surface with the
// window inside it; keys and clicks reach it where they were aimed. Mutter
// has no way to read its screen back without a desktop's screencast
// service: the dialog's protocol log (WAYLAND_DEBUG) tells what it showed
// and where the pointer is over it.
#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

#include <sstream>

#include "GnomeSession.h"
#include "support/Eventually.h"
#include "support/Files.h"
#include "support/ProtocolLog.h"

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

// The arguments of a request or event in a line of the log: "name(a, b)".
std::vector<std::string> arguments(const std::string& line) {
    const std::size_t open = line.find('('), close = line.rfind(')');
    std::vector<std::string> found;
    if (open == std::string::npos || close == std::string::npos || close < open) return found;
    std::istringstream list(line.substr(open + 1, close - open - 1));
    for (std::string argument; std::getline(list, argument, ',');)
        found.push_back(argument.substr(argument.find_first_not_of(' ')));
    return found;
}

// The lines of the log that tell `what` ("wl_pointer@", ".enter(").
std::vector<std::string> linesTelling(const std::string& log, const std::string& object, const std::string& what) {
    std::istringstream lines(log);
    std::vector<std::string> found;
    for (std::string line; std::getline(lines, line);)
        if (line.find(object) != std::string::npos && line.find(what) != std::string::npos) found.push_back(line);
    return found;
}

// The surfaces of the dialog: the toplevel's, on which the frame is drawn,
// and the window's, a subsurface of it.
struct Surfaces {
    std::string toplevel, window;
};
std::optional<Surfaces> dialogSurfaces(const std::string& log) {
    const std::vector<std::string> made = linesTelling(log, "wl_subcompositor@", ".get_subsurface(");
    if (made.empty()) return std::nullopt;
    const std::vector<std::string> surfaces = arguments(made.front());  // new id, surface, parent
    if (surfaces.size() != 3) return std::nullopt;
    return Surfaces{surfaces[2], surfaces[1]};
}

// Where the pointer is over `surface`, in points, as the last enter or
// motion told; none while it is elsewhere.
std::optional<Point> pointerOver(const std::string& log, const std::string& surface) {
    std::string over;
    std::optional<Point> at;
    const auto point = [](const std::string& x, const std::string& y) {
        return Point{static_cast<int>(std::stod(x)), static_cast<int>(std::stod(y))};
    };
    for (const std::string& line : linesTelling(log, "wl_pointer@", "(")) {
        const std::vector<std::string> told = arguments(line);
        if (line.find(".enter(") != std::string::npos && told.size() == 4) {
            over = told[1];
            at = point(told[2], told[3]);
        } else if (line.find(".motion(") != std::string::npos && told.size() == 3) {
            at = point(told[1], told[2]);
        } else if (line.find(".leave(") != std::string::npos) {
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
                return dialogSurfaces(log) && CountEvents(log, "wl_keyboard", "enter") > 0;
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
    bool frameSized = false;
    for (const std::string& line : linesTelling(log, "wl_shm_pool@", ".create_buffer(")) {
        const std::vector<std::string> buffer = arguments(line);  // new id, offset, width, height, ...
        frameSized = frameSized || (buffer.size() > 3 && buffer[2] == "448" && buffer[3] == "244");
    }
    EXPECT_TRUE(frameSized) << "a buffer of the frame's size at two pixels per point";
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
