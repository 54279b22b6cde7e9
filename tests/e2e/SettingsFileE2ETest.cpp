// The settings file as users and attackers meet it: a file the user may not
// write, hard links, relative folders, links planted by others, huge and slow
// files, and saves cut short at every step.
#include <X11/keysym.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "E2EFixture.h"
#include "Sanitized.h"
#include "support/Eventually.h"
#include "support/Files.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr uid_t nobody = 65534;
constexpr gid_t nogroup = 65534;
constexpr uid_t daemonUser = 1;

const std::vector<std::string> asNobody{"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};

std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class SettingsFileE2ETest : public E2EFixture {
public:
    // Keys reach the dialog through the focus it is given, not the pointer.
    SettingsFileE2ETest() {
        probe.movePointer(5, 5);
        chmod(place_.path().c_str(), 0755);  // so that every user can reach what is inside
    }

    // A folder of the test's own that `owner` owns, the test's user by default.
    fs::path folder(const std::string& name, mode_t mode = 0755, uid_t owner = geteuid(), gid_t group = getegid()) {
        const fs::path path = place_.path() / name;
        fs::create_directories(path);
        EXPECT_EQ(chown(path.c_str(), owner, group), 0);
        EXPECT_EQ(chmod(path.c_str(), mode), 0);
        return path;
    }

    fs::path file(const fs::path& path, const std::string& bytes, mode_t mode = 0644, uid_t owner = geteuid(),
                  gid_t group = getegid()) {
        WriteFile(path, bytes);
        EXPECT_EQ(chown(path.c_str(), owner, group), 0);
        EXPECT_EQ(chmod(path.c_str(), mode), 0);
        return path;
    }

protected:
    // The message box that reports a failed save, captioned with the title.
    std::optional<TopLevel> errorBox() const {
        for (const TopLevel& window : mappedTopLevels(probe)) {
            if (window.caption == "vorlanta") return window;
        }
        return std::nullopt;
    }

    // From the speed box, where the focus starts, Tab goes to OK.
    void pressOk() {
        tap(XK_Tab);
        tap(XK_Return);
    }

    void expectFailedSave(Process& program, const fs::path& shown, const std::string& reason) {
        pressOk();
        EXPECT_TRUE(eventually([&] { return errorBox().has_value(); })) << "no error box\n" << program.stderrText();
        EXPECT_TRUE(dialog().has_value()) << "the dialog closed";
        EXPECT_NE(program.stderrText().find("vorlanta: cannot write " + shown.string() + ": " + reason),
                  std::string::npos)
            << program.stderrText();
    }

    TempFolder place_{"settings"};
};

TEST_F(SettingsFileE2ETest, AFileTheUserMayNotWriteGivesTheErrorBoxAndStaysAsItWas) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run the program as another user";
    const fs::path windir = folder("windows", 0755, nobody, nogroup);
    const std::string before = "[Config]\nSpeed=3\n";
    const fs::path ini = file(windir / "Vorlanta.INI", before, 0444, nobody, nogroup);
    Process& program = start({},
                             {{"WINDIR", windir.string()},
                              {"HOME", folder("home", 0700, nobody, nogroup).string()},
                              {"XDG_RUNTIME_DIR", folder("runtime", 0700, nobody, nogroup).string()}},
                             asNobody);
    ASSERT_NO_FATAL_FAILURE(awaitDialog());
    expectFailedSave(program, ini, "Permission denied");
    EXPECT_EQ(ReadFile(ini), before);
    EXPECT_EQ(FolderEntries(windir), std::vector<std::string>{"Vorlanta.INI"});
}

TEST_F(SettingsFileE2ETest, AHardLinkedFileIsUpdatedUnderBothNames) {
    const fs::path windir = folder("windows");
    const fs::path ini = file(windir / "Vorlanta.INI", "[Config]\nSpeed = 3\n");
    fs::create_hard_link(ini, place_.path() / "other-name.ini");
    Process& program = start({}, {{"WINDIR", windir.string()}});
    ASSERT_NO_FATAL_FAILURE(awaitDialog());
    pressOk();
    ASSERT_EQ(program.waitFor(patience), 0) << program.stderrText();
    EXPECT_EQ(ReadFile(ini), "[Config]\nSpeed=3\n");
    EXPECT_EQ(ReadFile(place_.path() / "other-name.ini"), "[Config]\nSpeed=3\n");
    EXPECT_TRUE(fs::equivalent(ini, place_.path() / "other-name.ini"));
}

struct RelativeCase {
    const char* name;
    std::optional<std::string> windir, xdgConfigHome;
    std::size_t warnings;  // lines on standard error about $WINDIR
};

void PrintTo(const RelativeCase& c, std::ostream* out) { *out << c.name; }

class RelativeFolderTest : public SettingsFileE2ETest, public ::testing::WithParamInterface<RelativeCase> {};

// Run from a folder of its own, a relative folder would be made there.
TEST_P(RelativeFolderTest, IsIgnoredAndTheFileGoesToTheHomesConfig) {
    const fs::path home = folder("home", 0700);
    const fs::path elsewhere = folder("elsewhere");
    const fs::path before = fs::current_path();
    fs::current_path(elsewhere);
    Process& program =
        start({}, {{"WINDIR", GetParam().windir}, {"XDG_CONFIG_HOME", GetParam().xdgConfigHome}, {"HOME", home}});
    fs::current_path(before);
    ASSERT_NO_FATAL_FAILURE(awaitDialog());
    pressOk();
    ASSERT_EQ(program.waitFor(patience), 0) << program.stderrText();
    EXPECT_EQ(ReadFile(home / ".config" / "Vorlanta.INI"), "[Config]\nSpeed=10\n");
    EXPECT_TRUE(fs::is_empty(elsewhere)) << "something was made in the current folder";
    const std::string errors = program.stderrText();
    std::size_t warnings = 0;
    for (std::size_t at = errors.find("WINDIR="); at != std::string::npos; at = errors.find("WINDIR=", at + 1)) {
        ++warnings;
    }
    EXPECT_EQ(warnings, GetParam().warnings) << errors;
}

INSTANTIATE_TEST_SUITE_P(Folders, RelativeFolderTest,
                         ::testing::Values(RelativeCase{"XdgConfigHome", std::nullopt, "config", 0},
                                           RelativeCase{"Windir", "windows", std::nullopt, 1},
                                           RelativeCase{"Both", "windows", "config", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Links planted by another user; the program runs as root ----

struct Attack {
    const char* name;
    // Plants the link and returns the settings folder's variables and the
    // path that the error message names.
    std::function<std::pair<Environment, fs::path>(SettingsFileE2ETest&, const fs::path& target)> plant;
};

void PrintTo(const Attack& c, std::ostream* out) { *out << c.name; }

class PlantedLinkTest : public SettingsFileE2ETest, public ::testing::WithParamInterface<Attack> {};

void PlantLink(const fs::path& target, const fs::path& link, uid_t owner) {
    fs::create_symlink(target, link);
    EXPECT_EQ(lchown(link.c_str(), owner, nogroup), 0);
}

TEST_P(PlantedLinkTest, LeavesTheTargetAloneAndShowsTheErrorBox) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to play the other user";
    const fs::path targets = folder("targets", 0755, daemonUser, nogroup);
    const std::string before = "root:x:0:0::/root:/bin/sh\n";
    const fs::path target = targets / "victim";
    const auto [environment, ini] = GetParam().plant(*this, target);
    Process& program = start({}, environment);
    ASSERT_NO_FATAL_FAILURE(awaitDialog());
    expectFailedSave(program, ini, "a symbolic link on the way could have been planted by another user");
    EXPECT_EQ(ReadFile(target), before);
    EXPECT_TRUE(fs::is_symlink(ini));
}

INSTANTIATE_TEST_SUITE_P(
    Attacks, PlantedLinkTest,
    ::testing::Values(
        // A shared settings folder that anyone may write to, as 0777 folders are.
        Attack{"InAFolderWritableByOthers",
               [](SettingsFileE2ETest& test, const fs::path& target) {
                   test.file(target, "root:x:0:0::/root:/bin/sh\n", 0644, 0, 0);
                   const fs::path windir = test.folder("shared", 0777);
                   PlantLink(target, windir / "Vorlanta.INI", 0);
                   return std::pair{Environment{{"WINDIR", windir.string()}}, windir / "Vorlanta.INI"};
               }},
        // A sticky folder such as /tmp: another user's link to root's file.
        Attack{"ToARootOwnedFile",
               [](SettingsFileE2ETest& test, const fs::path& target) {
                   test.file(target, "root:x:0:0::/root:/bin/sh\n", 0644, 0, 0);
                   const fs::path windir = test.folder("sticky", 01777);
                   PlantLink(target, windir / "Vorlanta.INI", nobody);
                   return std::pair{Environment{{"WINDIR", windir.string()}}, windir / "Vorlanta.INI"};
               }},
        // Root runs the program with a user's HOME, whose link leads to a
        // third user's file.
        Attack{"ToAnotherUsersFile",
               [](SettingsFileE2ETest& test, const fs::path& target) {
                   test.file(target, "root:x:0:0::/root:/bin/sh\n", 0644, daemonUser, nogroup);
                   const fs::path home = test.folder("home", 0755, nobody, nogroup);
                   const fs::path config = test.folder("home/.config", 0755, nobody, nogroup);
                   PlantLink(target, config / "Vorlanta.INI", nobody);
                   return std::pair{
                       Environment{{"WINDIR", std::nullopt}, {"XDG_CONFIG_HOME", std::nullopt}, {"HOME", home}},
                       config / "Vorlanta.INI"};
               }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Huge and slow files ----

// The most memory the process has held, in bytes.
std::size_t PeakMemory(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stoul(line.substr(6)) * 1024;
    }
    return 0;
}

struct HugeCase {
    const char* name;
    char fill;  // what follows the section, 100 MB of it
};

void PrintTo(const HugeCase& c, std::ostream* out) { *out << c.name; }

class HugeFileTest : public SettingsFileE2ETest, public ::testing::WithParamInterface<HugeCase> {};

TEST_P(HugeFileTest, GivesTheDialogWithinASecondInLittleMemoryAndIsNeverWritten) {
    const fs::path windir = folder("windows");
    const fs::path ini = windir / "Vorlanta.INI";
    {
        std::ofstream out(ini, std::ios::binary);
        out << "[Config]\nSpeed=3\n;";
        const std::string chunk(1 << 20, GetParam().fill);
        for (int i = 0; i < 100; ++i) out << chunk;
    }
    const std::uintmax_t size = fs::file_size(ini);
    Process& program = start({}, {{"WINDIR", windir.string()}});
    EXPECT_TRUE(Eventually([&] { return dialog().has_value(); }, 1s)) << "no dialog within a second";
    ASSERT_NO_FATAL_FAILURE(awaitDialog());
    if (!sanitized) {  // memory figures mean little under the sanitizer
        EXPECT_LT(PeakMemory(program.pid()), std::size_t{64} << 20);
    }
    expectFailedSave(program, ini, "larger than 1 MiB, which no settings file is");
    EXPECT_EQ(fs::file_size(ini), size);
}

INSTANTIATE_TEST_SUITE_P(Files, HugeFileTest, ::testing::Values(HugeCase{"Lines", '\n'}, HugeCase{"OneLine", 'x'}),
                         [](const auto& info) { return std::string(info.param.name); });

// The process that `parent` started, once there is one.
pid_t ChildOf(pid_t parent) {
    std::ifstream children("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children");
    pid_t child = 0;
    children >> child;
    return child;
}

bool HasOpen(pid_t pid, const fs::path& file) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        if (fs::read_symlink(entry.path(), error) == file) return true;
    }
    return false;
}

// strace makes every read of the file take a fifth of a second, so reading
// the whole of it would take three.
TEST_F(SettingsFileE2ETest, SigtermDuringASlowReadEndsTheProgramWithinASecond) {
    const fs::path windir = folder("windows");
    const fs::path ini = file(windir / "Vorlanta.INI", "[Config]\nSpeed=3\n;" + std::string(1000000, 'x') + "\n");
    Process& tracer = start({}, {{"WINDIR", windir.string()}},
                            {"strace", "-f", "-qq", "-o", "/dev/null", "-P", ini.string(), "-e", "trace=pread64", "-e",
                             "inject=pread64:delay_exit=200000"});
    pid_t program = 0;
    ASSERT_TRUE(eventually([&] { return (program = ChildOf(tracer.pid())) > 0 && HasOpen(program, ini); }))
        << "the program never opened the file\n"
        << tracer.stderrText();
    kill(program, SIGTERM);
    EXPECT_TRUE(tracer.waitFor(1s)) << "the program kept reading";
}

// ---- Saves cut short ----

struct Cut {
    const char* name;
    const char* call;  // the save is killed as it makes this system call
    bool onFolder;     // on the settings folder, else on the temporary file
};

void PrintTo(const Cut& c, std::ostream* out) { *out << c.name; }

class CutSaveTest : public SettingsFileE2ETest, public ::testing::WithParamInterface<Cut> {
protected:
    // Presses OK with `program` held still at the first call its save makes in
    // the settings `folder`, then puts strace on it with `options` from there
    // on, and lets it go. Before that call, the program opens and closes a
    // different number of files from run to run (the font caches are looked
    // up as they stand then, even after the dialog shows); from it on, the
    // save makes the same calls every time.
    Process& saveTracedFromItsStart(Process& program, const fs::path& folder, const std::vector<std::string>& options) {
        Process& holder =
            attach(program, {"-P", folder.string(), "-e", "trace=openat", "-e", "inject=openat:signal=STOP:when=1"});
        pressOk();
        EXPECT_TRUE(eventually([&] { return holder.stderrText().find("stopped by SIGSTOP") != std::string::npos; }))
            << "the save never began\n"
            << holder.stderrText();
        // strace lets go of a stopped program stopped.
        holder.signal(SIGINT);
        EXPECT_TRUE(holder.waitFor(patience)) << "strace did not let go\n" << holder.stderrText();
        std::vector<std::string> tracing{"-e", "trace=" + std::string(GetParam().call)};
        tracing.insert(tracing.end(), options.begin(), options.end());
        Process& tracer = attach(program, tracing);
        kill(program.pid(), SIGCONT);
        return tracer;
    }

private:
    // strace on `program`, once it holds it: no call is missed after that.
    Process& attach(Process& program, std::vector<std::string> options) {
        options.insert(options.begin(), "strace");
        options.insert(options.end(), {"-p", std::to_string(program.pid())});
        tracers_.push_back(std::make_unique<Process>(options, Environment{}, newLogPath()));
        Process& tracer = *tracers_.back();
        const std::string attached = "Process " + std::to_string(program.pid()) + " attached";
        EXPECT_TRUE(eventually([&] { return tracer.stderrText().find(attached) != std::string::npos; }))
            << "strace did not attach to the program\n"
            << tracer.stderrText();
        return tracer;
    }

    std::vector<std::unique_ptr<Process>> tracers_;
};

// The lines of `call` that strace logged, in order.
std::vector<std::string> CallsLogged(const fs::path& log, const std::string& call) {
    std::ifstream lines(log);
    std::vector<std::string> calls;
    for (std::string line; std::getline(lines, line);) {
        if (line.find(call + "(") != std::string::npos) calls.push_back(line);
    }
    return calls;
}

// Which of `calls`, counting from 1, was the first on a temporary file of a save.
std::optional<int> FirstOnATemporaryFile(const std::vector<std::string>& calls) {
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].find("Vorlanta.INI.new-") != std::string::npos) return static_cast<int>(i + 1);
    }
    return std::nullopt;
}

// A temporary file's name has a random part, so a call on it is found by
// tracing one whole save first: the cut comes at the same call of the next.
// Every save starts with a temporary file that a save cut short left.
TEST_P(CutSaveTest, LeavesTheOldOrTheNewFileAndTheNextSaveLeavesNothingElse) {
    const fs::path windir = folder("windows");
    const std::string before = "[Config]\nSpeed = 3\n", after = "[Config]\nSpeed=3\n";
    const fs::path ini = windir / "Vorlanta.INI";
    const fs::path stale = windir / "Vorlanta.INI.new-zzzzzz";
    const std::string call = GetParam().call;
    // The program, its save traced with `options`, and strace.
    auto save = [&](const std::vector<std::string>& options) -> std::pair<Process&, Process&> {
        file(ini, before);
        file(stale, "half a file");
        Process& program = start({}, {{"WINDIR", windir.string()}});
        awaitDialog();
        return {program, saveTracedFromItsStart(program, windir, options)};
    };
    const fs::path logs = folder("trace");
    std::vector<std::string> cut{"-y", "-o", (logs / "cut").string(), "-e", "inject=" + call + ":signal=KILL"};
    if (GetParam().onFolder) {
        cut.insert(cut.end(), {"-P", windir.string()});
    } else {
        auto [traced, tracer] = save({"-y", "-o", (logs / "whole").string()});
        // Its exit code says nothing here: the leak checker of a sanitized
        // build cannot work under strace and fails the exit.
        ASSERT_TRUE(traced.waitFor(patience)) << "the traced save did not end\n" << traced.stderrText();
        ASSERT_TRUE(tracer.waitFor(patience)) << "strace did not end\n" << tracer.stderrText();
        const std::optional<int> nth = FirstOnATemporaryFile(CallsLogged(logs / "whole", call));
        ASSERT_TRUE(nth) << "no " << call << " on a temporary file";
        cut.back() += ":when=" + std::to_string(*nth);
    }
    auto [cutShort, tracer] = save(cut);
    EXPECT_EQ(cutShort.waitFor(patience), 128 + SIGKILL) << "the save was not cut\n"
                                                         << cutShort.stderrText() << tracer.stderrText();
    ASSERT_TRUE(tracer.waitFor(patience)) << "strace did not end\n" << tracer.stderrText();
    const std::vector<std::string> calls = CallsLogged(logs / "cut", call);
    ASSERT_FALSE(calls.empty()) << "no " << call << " logged";
    const std::string target = GetParam().onFolder ? windir.string() + ">" : "Vorlanta.INI.new-";
    EXPECT_NE(calls.back().find(target), std::string::npos) << "the cut came elsewhere: " << calls.back();
    const std::string left = ReadFile(ini);
    EXPECT_TRUE(left == before || left == after) << left;

    Process& next = start({}, {{"WINDIR", windir.string()}});
    ASSERT_NO_FATAL_FAILURE(awaitDialog());
    pressOk();
    EXPECT_EQ(next.waitFor(patience), 0) << next.stderrText();
    EXPECT_EQ(ReadFile(ini), after);
    EXPECT_EQ(FolderEntries(windir), std::vector<std::string>{"Vorlanta.INI"});
}

INSTANTIATE_TEST_SUITE_P(Steps, CutSaveTest,
                         ::testing::Values(Cut{"RemovingAStaleTemporaryFile", "unlinkat", false},
                                           Cut{"CreatingTheTemporaryFile", "openat", false},
                                           Cut{"WritingIt", "pwrite64", false}, Cut{"SettingItsMode", "fchmod", false},
                                           Cut{"SyncingIt", "fsync", false}, Cut{"ClosingIt", "close", false},
                                           Cut{"Renaming", "renameat", false}, Cut{"SyncingTheFolder", "fsync", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
