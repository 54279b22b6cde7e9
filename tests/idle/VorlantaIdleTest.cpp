// vorlanta-idle on a headless GNOME session: the saver starts after the idle
// time, ends on input and starts again after the next idle spell, stays off
// while a program inhibits idling, starts before GNOME blanks the screen; and
// what it says when the saver or the program itself cannot run.
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>

#include "GnomeSession.h"
#include "support/Eventually.h"
#include "support/Files.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The shortest idle time the program takes: three seconds.
constexpr const char* minutes = "0.05";
constexpr auto idleTime = 3s;
// Evdev's code of the A key.
constexpr unsigned keyA = 30;

// The saver that `parent` started, if one runs: a child named vorlanta.
std::optional<pid_t> saverOf(pid_t parent) {
    DIR* proc = opendir("/proc");
    std::optional<pid_t> found;
    while (dirent* entry = readdir(proc)) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        pid_t pid = 0, ppid = 0;
        std::string name;
        char state = 0;
        if (stat >> pid >> name >> state >> ppid && ppid == parent && name == "(vorlanta)") found = pid;
    }
    closedir(proc);
    return found;
}

// vorlanta-idle and the saver copied side by side into a folder of their own,
// where vorlanta-idle finds the saver; the PATH has none.
fs::path installPrograms(const fs::path& folder, bool withSaver = true) {
    const fs::path bin = folder / "bin";
    fs::create_directories(bin);
    fs::copy_file(VORLANTA_IDLE_EXECUTABLE, bin / "vorlanta-idle");
    if (withSaver) fs::copy_file(VORLANTA_EXECUTABLE, bin / "vorlanta");
    return bin / "vorlanta-idle";
}

class VorlantaIdleTest : public testing::Test {
protected:
    std::unique_ptr<Process> startIdle(const char* idleMinutes = minutes, const Environment& changes = {},
                                       bool withSaver = true) {
        Environment env = session_->environment();
        env["PATH"] = "/usr/bin:/bin";
        for (const auto& [name, value] : changes) env[name] = value;
        return std::make_unique<Process>(
            std::vector<std::string>{installPrograms(session_->folder(), withSaver), idleMinutes}, env,
            (session_->folder() / "vorlanta-idle.log").string());
    }
    // Waits for a saver started by `idle` other than `previous`, and checks
    // that the session had been idle for `idled` by then.
    pid_t waitForSaver(const Process& idle, std::optional<pid_t> previous = std::nullopt,
                       std::chrono::milliseconds idled = idleTime) {
        std::optional<pid_t> saver;
        EXPECT_TRUE(Eventually(
            [&] {
                saver = saverOf(idle.pid());
                return saver && saver != previous;
            },
            30s, 50ms))
            << idle.stderrText();
        if (!saver) return 0;
        EXPECT_GE(session_->idleTime(), idled);
        return *saver;
    }
    // Sends input until the saver ends. It takes input once its window is
    // shown, which no one tells the test.
    void endSaver(const Process& idle, pid_t saver, const std::function<void(const GnomeSession&)>& send) {
        EXPECT_TRUE(Eventually(
            [&] {
                send(*session_);
                return saverOf(idle.pid()) != saver;
            },
            20s, 200ms));
    }

    void SetUp() override {
        const auto missing = GnomeSession::missingPrograms();
        if (!missing.empty()) GTEST_SKIP() << "not installed (scripts/deps.sh): " << missing.front();
        session_ = std::make_unique<GnomeSession>();
    }

    std::unique_ptr<GnomeSession> session_;
};

struct InputCase {
    const char* what;
    std::function<void(const GnomeSession&)> send;
};

void PrintTo(const InputCase& c, std::ostream* out) { *out << c.what; }

class VorlantaIdleInputTest : public VorlantaIdleTest, public testing::WithParamInterface<InputCase> {};

TEST_P(VorlantaIdleInputTest, StartsTheSaverWhenIdleAndAgainAfterInputEndsIt) {
    auto idle = startIdle();
    const pid_t first = waitForSaver(*idle);
    ASSERT_NE(first, 0);
    // Without input the saver stays up.
    ASSERT_TRUE(Eventually([&] { return session_->idleTime() >= idleTime + 1s; }, 10s, 50ms));
    ASSERT_EQ(saverOf(idle->pid()), first);
    endSaver(*idle, first, GetParam().send);
    waitForSaver(*idle, first);
    EXPECT_EQ(idle->stderrText(), "");
}

INSTANTIATE_TEST_SUITE_P(Inputs, VorlantaIdleInputTest,
                         testing::Values(InputCase{"a key", [](const GnomeSession& s) { s.pressKey(keyA); }},
                                         InputCase{"a large move",
                                                   [](const GnomeSession& s) { s.movePointer(200, 150); }}),
                         [](const auto& info) { return info.index == 0 ? "Key" : "PointerMove"; });

TEST_F(VorlantaIdleTest, StaysOffWhileAProgramInhibitsIdlingAndStartsWhenItLetsGo) {
    auto inhibitor = std::make_unique<Process>(
        std::vector<std::string>{"gnome-session-inhibit", "--inhibit", "idle", "--inhibit-only"},
        session_->environment(), (session_->folder() / "inhibit.log").string());
    ASSERT_TRUE(Eventually([&] { return session_->idleInhibited(); }, 10s));
    auto idle = startIdle();
    // Long past the idle time, and no saver.
    ASSERT_TRUE(Eventually([&] { return session_->idleTime() >= idleTime + 2s; }, 30s, 50ms));
    EXPECT_EQ(saverOf(idle->pid()), std::nullopt);
    // The video ends while the session is still idle: the saver starts then.
    inhibitor.reset();
    waitForSaver(*idle);
}

TEST_F(VorlantaIdleTest, StartsTheSaverBeforeGnomeBlanksTheScreenAndFollowsChangesOfThatDelay) {
    // GNOME's settings in a key file: the screen blanks after six idle
    // seconds, so a minute would be too late and half the delay is taken.
    const fs::path settings = session_->folder() / "config" / "glib-2.0" / "settings";
    fs::create_directories(settings);
    const auto setBlankDelay = [&](int seconds) {
        WriteFile(settings / "keyfile",
                  "[org/gnome/desktop/session]\nidle-delay=uint32 " + std::to_string(seconds) + "\n");
    };
    setBlankDelay(6);
    auto idle = startIdle(
        "1", {{"GSETTINGS_BACKEND", "keyfile"}, {"XDG_CONFIG_HOME", (session_->folder() / "config").string()}});
    const pid_t first = waitForSaver(*idle);
    ASSERT_NE(first, 0);
    EXPECT_LT(session_->idleTime(), 6s);
    // The user shortens the delay to three seconds while the program runs: the
    // saver comes after one and a half, no longer after the three it took so far.
    setBlankDelay(3);
    endSaver(*idle, first, [](const GnomeSession& s) { s.pressKey(keyA); });
    waitForSaver(*idle, first, 1500ms);
    EXPECT_LT(session_->idleTime(), 3s);
    EXPECT_EQ(idle->stderrText(),
              "vorlanta-idle: GNOME blanks the screen after 0.1 minutes; starting the saver after 0.05\n"
              "vorlanta-idle: GNOME blanks the screen after 0.05 minutes; starting the saver after 0.025\n");
}

TEST_F(VorlantaIdleTest, SaysWhenTheSaverCannotStartAndTriesAgainAfterTheNextIdleSpell) {
    auto idle = startIdle(minutes, {}, false);
    const auto failures = [&] {
        const std::string text = idle->stderrText();
        int count = 0;
        for (auto at = text.find("vorlanta-idle: cannot start vorlanta: "); at != std::string::npos;
             at = text.find("vorlanta-idle: cannot start vorlanta: ", at + 1))
            ++count;
        return count;
    };
    ASSERT_TRUE(Eventually([&] { return failures() == 1; }, 30s, 50ms)) << idle->stderrText();
    // Once per idle spell, not again and again while it lasts.
    ASSERT_TRUE(Eventually([&] { return session_->idleTime() >= idleTime + 1s; }, 10s, 50ms));
    EXPECT_EQ(failures(), 1);
    session_->pressKey(keyA);
    EXPECT_TRUE(Eventually([&] { return failures() == 2; }, 30s, 50ms)) << idle->stderrText();
    EXPECT_EQ(idle->waitFor(0ms), std::nullopt);
}

TEST_F(VorlantaIdleTest, WatchesANewIdleMonitorWhenTheOldOneGoes) {
    auto idle = startIdle();
    ASSERT_NE(waitForSaver(*idle), 0);
    // The saver ends with its compositor; the program waits for the new monitor.
    session_->restartCompositor();
    EXPECT_TRUE(Eventually([&] { return !saverOf(idle->pid()); }, 10s));
    EXPECT_TRUE(
        Eventually([&] { return idle->stderrText().find("the idle monitor has gone") != std::string::npos; }, 10s));
    EXPECT_NE(waitForSaver(*idle), 0);
}

struct RefusalCase {
    const char* what;
    std::vector<std::string> arguments;
    // The session bus: none at all, or one on which no idle monitor runs.
    bool bus;
    int exitCode;
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.what; }

class VorlantaIdleRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(VorlantaIdleRefusalTest, SaysWhyAndExits) {
    const auto& c = GetParam();
    TempFolder folder("idle-refusal");
    std::unique_ptr<PrivateBus> bus;
    if (c.bus) bus = std::make_unique<PrivateBus>(folder.path(), "session-bus");
    std::vector<std::string> argv{installPrograms(folder.path())};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    Process idle(argv,
                 {{"DBUS_SESSION_BUS_ADDRESS", bus ? bus->address() : "unix:path=" + (folder.path() / "none").string()},
                  {"GSETTINGS_BACKEND", "memory"}},
                 (folder.path() / "stderr").string());
    EXPECT_EQ(idle.waitFor(10s), c.exitCode) << c.what;
    EXPECT_NE(idle.stderrText().find(c.message), std::string::npos) << c.what << ": " << idle.stderrText();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VorlantaIdleRefusalTest,
    testing::Values(RefusalCase{"no session bus", {"1"}, false, 1, "vorlanta-idle: no D-Bus session bus: "},
                    RefusalCase{"no idle monitor", {"1"}, true, 1, "vorlanta-idle: no idle monitor on the session bus"},
                    RefusalCase{"a word", {"soon"}, false, 2, "'soon' is not a number of minutes from 0.05 to 1440"},
                    RefusalCase{"too short", {"0.01"}, false, 2, "usage: vorlanta-idle [MINUTES]"},
                    RefusalCase{"two arguments", {"1", "2"}, false, 2, "usage: vorlanta-idle [MINUTES]"}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::erase(name, ' ');
        return name;
    });

}  // namespace
