// One copy per user and display, whatever the name of the display and
// whatever the state of the session's folders; and a run leaves no file
// behind but the settings file.
#include <X11/keysym.h>
#include <unistd.h>

#include <cstdlib>

#include "E2EFixture.h"
#include "MapWatch.h"
#include "OwnUser.h"
#include "support/Files.h"
#include "support/LockSquatter.h"

namespace fs = std::filesystem;

namespace {

// The number of the test's display, from $DISPLAY (":90" or ":90.0").
std::string displayNumber() {
    const std::string name = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    const std::string number = name.substr(name.rfind(':') + 1);
    return number.substr(0, number.find('.'));
}

// `pattern` with its '#' replaced by the test display's number.
std::string onTestDisplay(std::string pattern) { return pattern.replace(pattern.find('#'), 1, displayNumber()); }

class OneCopyE2ETest : public E2EFixture {
protected:
    // Starts a saver that must run, then a second one that must end at once
    // with exit code 0, show nothing and leave the first alone.
    void expectOneCopy(const Environment& first, const Environment& second,
                       const std::vector<std::string>& launcher = {}) {
        Process& running = start({"/S"}, first, launcher);
        ASSERT_NO_FATAL_FAILURE(awaitSaver());
        const Window shown = fullScreenWindow()->id;
        MapWatch watch;
        Process& another = start({"/S"}, second, launcher);
        EXPECT_EQ(another.waitFor(patience), 0) << another.stderrText();
        EXPECT_EQ(watch.mapped(), std::vector<Window>{}) << "the second copy showed a window";
        EXPECT_EQ(another.stderrText(), "");
        EXPECT_TRUE(running.keepsRunningFor(settle));
        ASSERT_TRUE(fullScreenWindow());
        EXPECT_EQ(fullScreenWindow()->id, shown);
        EXPECT_EQ(running.stderrText(), "") << "the first copy could not take the lock";
    }
};

struct Spelling {
    const char* name;
    std::string first;  // '#' stands for the display's number
    std::string second;
};

void PrintTo(const Spelling& c, std::ostream* out) { *out << c.name; }

class DisplaySpellingE2ETest : public OneCopyE2ETest, public ::testing::WithParamInterface<Spelling> {};

// The test's Xvfb listens on its local socket only; names that reach it over
// TCP are tried on a server of their own (OneServerManyAddressesTest.sh).
TEST_P(DisplaySpellingE2ETest, TwoNamesOfTheTestDisplayAreOneDisplay) {
    expectOneCopy({{"DISPLAY", onTestDisplay(GetParam().first)}}, {{"DISPLAY", onTestDisplay(GetParam().second)}});
}

INSTANTIATE_TEST_SUITE_P(Names, DisplaySpellingE2ETest,
                         ::testing::Values(Spelling{"ScreenNumber", ":#", ":#.0"}, Spelling{"UnixHost", ":#", "unix:#"},
                                           Spelling{"UnixHostScreenFirst", "unix:#.0", ":#"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another user's program that holds the name of the lock before the saver
// starts cannot keep it from running: the saver covers the screen and says
// on standard error who holds the name.
TEST_F(OneCopyE2ETest, ANameTakenByAnotherUserIsNamedAndTheSaverRuns) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run a program as another user";
    Process& first = start({"/S"});
    ASSERT_NO_FATAL_FAILURE(awaitSaver());
    const std::vector<std::string> names = AbstractSocketNames(first.pid());
    ASSERT_EQ(names.size(), 1u) << "the saver's lock";
    tap(XK_a);
    ASSERT_EQ(first.waitFor(patience), 0) << first.stderrText();

    constexpr uid_t nobody = 65534;
    const LockSquatter squatter(names.front(), nobody, true);
    Process& saver = start({"/S"});
    ASSERT_NO_FATAL_FAILURE(awaitSaver());
    EXPECT_NE(saver.stderrText().find("held by a program of user 65534"), std::string::npos) << saver.stderrText();
    tap(XK_a);
    EXPECT_EQ(saver.waitFor(patience), 0) << saver.stderrText();
}

// What $XDG_RUNTIME_DIR is, for both copies.
enum class Runtime { Unset, ReadOnly, AFile, Missing };

struct RuntimeCase {
    const char* name;
    Runtime runtime;
};

void PrintTo(const RuntimeCase& c, std::ostream* out) { *out << c.name; }

class RuntimeFolderE2ETest : public OneCopyE2ETest, public ::testing::WithParamInterface<RuntimeCase> {
protected:
    RuntimeFolderE2ETest() { fs::permissions(place.path(), fs::perms::owner_all | fs::perms::others_exec); }

    Environment runtimeEnvironment() const {
        const fs::path path = place.path() / "runtime";
        switch (GetParam().runtime) {
            case Runtime::Unset: return {{"XDG_RUNTIME_DIR", std::nullopt}};
            case Runtime::ReadOnly:
                // The tester's own folder, which the program's user may read but not write.
                fs::create_directory(path);
                fs::permissions(path, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                          fs::perms::others_exec);
                break;
            case Runtime::AFile: WriteFile(path, ""); break;
            case Runtime::Missing: break;
        }
        return {{"XDG_RUNTIME_DIR", path.string()}};
    }

    TempFolder place{"runtime"};
    OwnUser user;
};

TEST_P(RuntimeFolderE2ETest, StillKeepsToOneCopy) {
    const Environment environment = runtimeEnvironment();
    expectOneCopy(environment, environment, user.launcher);
}

INSTANTIATE_TEST_SUITE_P(Folders, RuntimeFolderE2ETest,
                         ::testing::Values(RuntimeCase{"Unset", Runtime::Unset},
                                           RuntimeCase{"ReadOnly", Runtime::ReadOnly},
                                           RuntimeCase{"AFile", Runtime::AFile},
                                           RuntimeCase{"Missing", Runtime::Missing}),
                         [](const auto& info) { return std::string(info.param.name); });

// Run as a user of its own, the program can write its private home and
// runtime folders and the folders that everybody may write; after a saver
// and a dialog that stores the speed, the settings file is all that is new.
class FilesWrittenE2ETest : public E2EFixture {
protected:
    FilesWrittenE2ETest() {
        fs::permissions(place.path(), fs::perms::owner_all | fs::perms::others_exec);
        user.makeFolder(home);
        user.makeFolder(runtime);
    }

    Process& startAsUser(const std::vector<std::string>& arguments) {
        return start(arguments,
                     {{"HOME", home.string()},
                      {"XDG_RUNTIME_DIR", runtime.string()},
                      {"WINDIR", std::nullopt},
                      {"XDG_CONFIG_HOME", std::nullopt},
                      {"XDG_CACHE_HOME", std::nullopt},
                      {"XDG_DATA_HOME", std::nullopt},
                      {"XDG_STATE_HOME", std::nullopt}},
                     user.launcher);
    }

    // Where the program's user may write. Run as the tester, the shared
    // folders hold the tester's other files too, so only the private ones count.
    std::set<fs::path> written() const {
        std::vector<fs::path> roots{home, runtime};
        if (user.separate()) roots.insert(roots.end(), {"/tmp", "/var/tmp", "/dev/shm", "/run/lock"});
        return user.ownedUnder(roots);
    }

    TempFolder place{"files"};
    fs::path home = place.path() / "home";
    fs::path runtime = place.path() / "runtime";
    OwnUser user;
};

TEST_F(FilesWrittenE2ETest, NothingButTheSettingsFile) {
    const std::set<fs::path> before = written();
    ASSERT_EQ(before, (std::set<fs::path>{home, runtime}));

    Process& saver = startAsUser({"/S"});
    ASSERT_NO_FATAL_FAILURE(awaitSaver());
    tap(XK_a);
    ASSERT_EQ(saver.waitFor(patience), 0) << saver.stderrText();
    EXPECT_EQ(written(), before) << "the saver wrote a file";

    Process& dialog = startAsUser({});
    ASSERT_NO_FATAL_FAILURE(awaitDialog());
    tap(XK_Tab);
    tap(XK_Return);
    ASSERT_EQ(dialog.waitFor(patience), 0) << dialog.stderrText();
    EXPECT_EQ(written(), (std::set<fs::path>{home, runtime, home / ".config", home / ".config" / "Vorlanta.INI"}));
}

}  // namespace
