// The built saver on GNOME's compositor, mutter, headless with its input sent
// through the remote-desktop interface: where the pointer is told wrongly as
// it enters the opening cover (the saver's protocol log, WAYLAND_DEBUG, tells
// when it entered and when a move was told), the five pixels are still counted from where
// it really is, with the pointer starting near a corner of the screen.
#include <gtest/gtest.h>

#include "GnomeSession.h"
#include "support/Eventually.h"
#include "support/Files.h"
#include "support/ProtocolLog.h"

using namespace std::chrono_literals;

namespace {

constexpr auto lifetime = 1500ms;
// Evdev's codes of the keys typed.
constexpr unsigned leftShift = 42, leftAlt = 56, keyX = 45, keyQ = 16, keySpace = 57, keyF10 = 68;

std::size_t countOf(const std::string& log, const char* event) { return CountEvents(log, "wl_pointer", event); }
std::string pointerEvents(const std::string& log) { return EventLines(log, "wl_pointer", "enter|motion"); }
std::string keyboardEvents(const std::string& log) { return EventLines(log, "wl_keyboard", "enter|leave|key"); }

class MutterSaverTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!GnomeSession::missingPrograms().empty()) return;
        session = new GnomeSession();
        // The seat has a keyboard once the remote desktop's first key came.
        session->pressKey(leftShift);
    }
    static void TearDownTestSuite() {
        delete session;
        session = nullptr;
    }
    void SetUp() override {
        if (!session) GTEST_SKIP() << "mutter's GNOME session is not installed";
    }

    // The saver, started with the pointer near the top left corner, once it
    // knows where the pointer is: the pointer entered its cover as it opened,
    // and again once the cover was in place.
    std::unique_ptr<Process> startSaver() {
        session->movePointer(-4000, -4000);
        session->movePointer(12, 9);
        Environment env = session->environment();
        env["WAYLAND_DEBUG"] = "client";
        auto saver = std::make_unique<Process>(std::vector<std::string>{VORLANTA_EXECUTABLE, "/S"}, env,
                                               (session->folder() / "vorlanta.log").string());
        EXPECT_TRUE(Eventually([&] { return countOf(saver->stderrText(), "enter") >= 2; }, 10s, 20ms))
            << pointerEvents(saver->stderrText());
        return saver;
    }
    // Moves the pointer and waits until the saver was told.
    void move(const Process& saver, int dx, int dy) {
        const std::size_t before = countOf(saver.stderrText(), "motion");
        session->movePointer(dx, dy);
        EXPECT_TRUE(Eventually([&] { return countOf(saver.stderrText(), "motion") > before; }, 5s, 20ms));
    }

    static GnomeSession* session;
};
GnomeSession* MutterSaverTest::session = nullptr;

struct MoveCase {
    const char* name;
    int dx, dy;
    bool ends;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MutterPointerTest : public MutterSaverTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(MutterPointerTest, EndsOnTheSixthPixelFromWhereThePointerIs) {
    auto saver = startSaver();
    move(*saver, GetParam().dx, GetParam().dy);
    if (GetParam().ends) {
        EXPECT_EQ(saver->waitFor(lifetime), 0) << saver->stderrText();
    } else {
        EXPECT_TRUE(saver->keepsRunningFor(lifetime)) << pointerEvents(saver->stderrText());
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, MutterPointerTest,
                         testing::Values(MoveCase{"OneRight", 1, 0, false}, MoveCase{"FiveRight", 5, 0, false},
                                         MoveCase{"FiveUpLeft", -5, -5, false}, MoveCase{"SixRight", 6, 0, true},
                                         MoveCase{"SixDown", 0, 6, true}),
                         [](const auto& info) { return info.param.name; });

struct KeyCase {
    const char* name;
    std::vector<unsigned> keys;
    bool ends;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class MutterKeyTest : public MutterSaverTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(MutterKeyTest, ALetterEndsItAltCombinationsAndF10DoNot) {
    auto saver = startSaver();
    session->pressKeys(GetParam().keys);
    if (GetParam().ends) {
        EXPECT_EQ(saver->waitFor(lifetime), 0) << keyboardEvents(saver->stderrText());
    } else {
        EXPECT_TRUE(saver->keepsRunningFor(lifetime)) << keyboardEvents(saver->stderrText());
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, MutterKeyTest,
                         testing::Values(KeyCase{"AltX", {leftAlt, keyX}, false}, KeyCase{"F10", {keyF10}, false},
                                         KeyCase{"Letter", {keyQ}, true}, KeyCase{"Space", {keySpace}, true}),
                         [](const auto& info) { return info.param.name; });

// A window that opens while the saver runs takes the keyboard from it on
// mutter, which lets no client take it back: the saver ends at once, so no
// key typed while the cover is up goes to the other window.
TEST_F(MutterSaverTest, EndsAsAWindowOpenedDuringItTakesTheKeyboard) {
    auto saver = startSaver();
    Environment env = session->environment();
    env["WAYLAND_DEBUG"] = "client";
    const auto otherLog = session->folder() / "other.log";
    Process other({"weston-eventdemo"}, env, otherLog.string());
    EXPECT_TRUE(Eventually([&] { return !keyboardEvents(ReadFile(otherLog)).empty(); }, 10s, 20ms));
    EXPECT_EQ(saver->waitFor(5s), 0) << keyboardEvents(saver->stderrText());
}

}  // namespace
