#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "winapi/Profile.h"
#include "winapi/WindowsDirectory.h"

namespace fs = std::filesystem;

namespace {

using namespace std::string_literals;

std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Every test gets its own Windows directory, so no test sees the real one.
class ProfileTest : public ::testing::Test {
protected:
    ProfileTest() { fs::create_directory(windir_); }

    static std::string Get(const char* section, const char* key, const char* fileName = "Vorlanta.INI") {
        char buffer[256];
        int length = GetPrivateProfileString(section, key, "<default>", buffer, sizeof buffer, fileName);
        return std::string(buffer, static_cast<std::size_t>(length));
    }

    static int Set(const char* value, const char* fileName = "Vorlanta.INI") {
        return WritePrivateProfileString("Config", "Speed", value, fileName);
    }

    TempFolder folder_{"profile"};
    fs::path root_ = folder_.path();
    fs::path windir_ = root_ / "windows";
    fs::path ini_ = windir_ / "Vorlanta.INI";

private:
    ScopedEnv windirEnv_{"WINDIR", windir_.string()};
};

// ---- Reading ----

struct ReadCase {
    const char* name;
    std::string file;
    std::string expected;  // the value of Speed in Config
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ProfileReadTest : public ProfileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ProfileReadTest, FindsTheFirstMatchingKeyOfTheFirstMatchingSection) {
    WriteFile(ini_, GetParam().file);
    EXPECT_EQ(Get("Config", "Speed"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProfileReadTest,
    ::testing::Values(ReadCase{"Lf", "[Config]\nSpeed=7\n", "7"}, ReadCase{"CrLf", "[Config]\r\nSpeed=7\r\n", "7"},
                      ReadCase{"NoFinalLineEnd", "[Config]\nSpeed=7", "7"}, ReadCase{"EmptyFile", "", "<default>"},
                      ReadCase{"NoSection", "[Other]\nSpeed=7\n", "<default>"},
                      ReadCase{"NoKey", "[Config]\nOther=7\n[Next]\nSpeed=8\n", "<default>"},
                      ReadCase{"KeyBeforeAnySection", "Speed=7\n[Config]\n", "<default>"},
                      ReadCase{"EmptyValue", "[Config]\nSpeed=\n", ""},
                      ReadCase{"CaseAndBlanks", "  [ cONFIG ] \t\r\n\t sPEED \t=\t 7 a \t\r\n", "7 a"},
                      ReadCase{"EqualsInValue", "[Config]\nSpeed = a=b=\n", "a=b="},
                      ReadCase{"FirstKeyWins", "[Config]\nSpeed=1\nspeed=2\n", "1"},
                      ReadCase{"FirstSectionWins", "[Config]\nA=1\n[config]\nSpeed=2\n", "<default>"},
                      ReadCase{"CommentsAndJunkSkipped",
                               "; Speed=1\n[Config]\n;Speed=2\n# Speed=3\njunk\n[broken\n=4\n\nSpeed=5\n", "5"},
                      ReadCase{"NulBeforeAHeaderIsTrimmed",
                               "\x01\x80\xff\n[Other]\nA=\0\0\n\0[Config]\nSpeed=5\n[Config]\nSpeed=6\n"s, "5"},
                      ReadCase{"NulBeforeTheSection", "[Other]\nA=x\0y\n[Config]\nSpeed=6\xff\n"s, "6\xff"},
                      ReadCase{"NulInValue", "[Config]\nSpeed=a\0b\n"s, "a\0b"s},
                      ReadCase{"LongLineBefore", "[Other]\nLong=" + std::string(100000, 'x') + "\n[Config]\nSpeed=8\n",
                               "8"}));

TEST_F(ProfileTest, MissingFileOrFolderGivesTheDefaultAndCreatesNothing) {
    EXPECT_EQ(Get("Config", "Speed"), "<default>");
    ScopedEnv missing("WINDIR", (root_ / "missing").string());
    EXPECT_EQ(Get("Config", "Speed"), "<default>");
    EXPECT_FALSE(fs::exists(root_ / "missing"));
}

TEST_F(ProfileTest, CopiesAtMostSizeMinusOneBytesAndAZero) {
    WriteFile(ini_, "[Config]\nSpeed=" + std::string(300, 'v') + "\n");
    struct Case {
        const char* key;
        int size;
        std::string expected;
    };
    for (const Case& c : {Case{"Speed", 1, ""}, Case{"Speed", 2, "v"}, Case{"Speed", 256, std::string(255, 'v')},
                          Case{"Missing", 4, "<de"}}) {
        std::vector<char> buffer(static_cast<std::size_t>(c.size) + 1, '#');
        int length = GetPrivateProfileString("Config", c.key, "<default>", buffer.data(), c.size, "Vorlanta.INI");
        EXPECT_EQ(std::string(buffer.data(), static_cast<std::size_t>(length)), c.expected) << c.size;
        EXPECT_EQ(buffer[static_cast<std::size_t>(length)], '\0') << c.size;
        EXPECT_EQ(buffer.back(), '#') << "wrote past size " << c.size;
    }
    char untouched = '#';
    EXPECT_EQ(GetPrivateProfileString("Config", "Speed", "", &untouched, 0, "Vorlanta.INI"), 0);
    EXPECT_EQ(untouched, '#');
}

TEST_F(ProfileTest, BareNameIsNeverLookedUpInTheCurrentFolder) {
    fs::path elsewhere = root_ / "program";
    fs::create_directory(elsewhere);
    WriteFile(elsewhere / "Vorlanta.INI", "[Config]\nSpeed=3\n");
    fs::path before = fs::current_path();
    fs::current_path(elsewhere);
    std::string read = Get("Config", "Speed");
    int written = Set("7");
    fs::current_path(before);

    EXPECT_EQ(read, "<default>");
    EXPECT_NE(written, 0);
    EXPECT_EQ(ReadFile(elsewhere / "Vorlanta.INI"), "[Config]\nSpeed=3\n");
    EXPECT_EQ(ReadFile(ini_), "[Config]\nSpeed=7\n");
}

TEST_F(ProfileTest, NameWithASlashIsUsedAsGiven) {
    fs::path other = root_ / "other.ini";
    ASSERT_NE(Set("4", other.c_str()), 0);
    EXPECT_EQ(Get("Config", "Speed", other.c_str()), "4");
    EXPECT_FALSE(fs::exists(ini_));
}

// ---- Writing ----

struct WriteCase {
    const char* name;
    std::optional<std::string> before;  // nullopt: no file
    std::string after;                  // after setting Speed of Config to 7
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class ProfileWriteTest : public ProfileTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ProfileWriteTest, ChangesOnlyTheOneLine) {
    if (GetParam().before) WriteFile(ini_, *GetParam().before);
    ASSERT_NE(Set("7"), 0);
    EXPECT_EQ(ReadFile(ini_), GetParam().after);
    EXPECT_EQ(FolderEntries(windir_), std::vector<std::string>{"Vorlanta.INI"}) << "temporary file left";
}

const std::string kLong = "[Other]\nLong=" + std::string(100000, 'x') + "\n";

INSTANTIATE_TEST_SUITE_P(
    Files, ProfileWriteTest,
    ::testing::Values(
        WriteCase{"NoFile", std::nullopt, "[Config]\nSpeed=7\n"}, WriteCase{"EmptyFile", "", "[Config]\nSpeed=7\n"},
        WriteCase{"ReplacesValue", "[Config]\nSpeed=3\nOther=x\n", "[Config]\nSpeed=7\nOther=x\n"},
        WriteCase{"ReplacesWholeLineKeepingItsLineEnd", "; top\r\n[ config ]\r\n  sPEED = 3 ; why\r\n[Next]\r\n",
                  "; top\r\n[ config ]\r\nSpeed=7\r\n[Next]\r\n"},
        WriteCase{"AppendsSectionInLfStyle", "; top\n[Other]\nA = 1\n", "; top\n[Other]\nA = 1\n[Config]\nSpeed=7\n"},
        WriteCase{"AppendsSectionInCrLfStyle", "[Other]\r\nA=1\r\n", "[Other]\r\nA=1\r\n[Config]\r\nSpeed=7\r\n"},
        WriteCase{"AppendsSectionAfterMissingLineEnd", "[Other]\nA=1", "[Other]\nA=1\n[Config]\nSpeed=7\n"},
        WriteCase{"AddsKeyAfterLastEntryBeforeBlanksAndComments", "[Config]\nA=1\n; c\nB=2\n\n; next\n[Other]\nC=3\n",
                  "[Config]\nA=1\n; c\nB=2\nSpeed=7\n\n; next\n[Other]\nC=3\n"},
        WriteCase{"AddsKeyToEmptySection", "[Config]\n\n[Other]\n", "[Config]\nSpeed=7\n\n[Other]\n"},
        WriteCase{"AddsKeyAfterUnterminatedHeader", "[Config]", "[Config]\nSpeed=7\n"},
        WriteCase{"AddsKeyAfterUnterminatedCrLfEntry", "[Config]\r\nA=1", "[Config]\r\nA=1\r\nSpeed=7\r\n"},
        WriteCase{"FirstKeyOfFirstSectionWins", "[Config]\nSpeed=1\nSpeed=2\n[Config]\nSpeed=3\n",
                  "[Config]\nSpeed=7\nSpeed=2\n[Config]\nSpeed=3\n"},
        WriteCase{"CommentedKeyIsNotTheKey", "[Config]\n;Speed=1\nSpeed=2\n", "[Config]\n;Speed=1\nSpeed=7\n"},
        WriteCase{"KeyBeforeAnySectionStays", "Speed=1\n[Config]\n", "Speed=1\n[Config]\nSpeed=7\n"},
        WriteCase{"NulAndBinaryBytesKept", "\xff\xfe\n[Other]\nA=\0b\0\n[Config]\nSpeed=3\n\x80\0"s,
                  "\xff\xfe\n[Other]\nA=\0b\0\n[Config]\nSpeed=7\n\x80\0"s},
        WriteCase{"LongLineKept", kLong + "[Config]\nSpeed=3\n" + kLong, kLong + "[Config]\nSpeed=7\n" + kLong}));

TEST_F(ProfileTest, CreatesAMissingWindowsDirectoryForItsOwner) {
    fs::path fresh = root_ / "home" / ".config";
    ScopedEnv windir("WINDIR", fresh.string());
    ASSERT_NE(Set("7"), 0);
    EXPECT_EQ(ReadFile(fresh / "Vorlanta.INI"), "[Config]\nSpeed=7\n");
    EXPECT_EQ(fs::status(fresh).permissions(), fs::perms::owner_all);
}

TEST_F(ProfileTest, KeepsTheFilesPermissions) {
    WriteFile(ini_, "[Config]\nSpeed=3\n");
    fs::permissions(ini_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_NE(Set("7"), 0);
    EXPECT_EQ(fs::status(ini_).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ProfileTest, GivesANewFileTheUsualModeUnderTheUmask) {
    mode_t old = umask(027);
    int written = Set("7");
    umask(old);
    ASSERT_NE(written, 0);
    EXPECT_EQ(fs::status(ini_).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(ProfileTest, WritesThroughASymbolicLinkAndKeepsTheLink) {
    fs::create_directory(root_ / "real");
    WriteFile(root_ / "real" / "settings.ini", "[Other]\nA=1\n");
    fs::create_symlink("../real/settings.ini", ini_);
    ASSERT_NE(Set("7"), 0);
    EXPECT_TRUE(fs::is_symlink(ini_));
    EXPECT_EQ(ReadFile(root_ / "real" / "settings.ini"), "[Other]\nA=1\n[Config]\nSpeed=7\n");
    EXPECT_EQ(FolderEntries(root_ / "real"), std::vector<std::string>{"settings.ini"});
}

TEST_F(ProfileTest, CreatesTheTargetOfADanglingLink) {
    fs::create_symlink(root_ / "target.ini", ini_);
    ASSERT_NE(Set("7"), 0);
    EXPECT_TRUE(fs::is_symlink(ini_));
    EXPECT_EQ(ReadFile(root_ / "target.ini"), "[Config]\nSpeed=7\n");
}

TEST_F(ProfileTest, FailsWhenTheFileIsAFolder) {
    fs::create_directory(ini_);
    WriteFile(ini_ / "inside", "x");
    EXPECT_EQ(Set("7"), 0);
    EXPECT_EQ(Get("Config", "Speed"), "<default>");
    EXPECT_TRUE(fs::is_directory(ini_));
    EXPECT_EQ(FolderEntries(windir_), std::vector<std::string>{"Vorlanta.INI"});
}

TEST_F(ProfileTest, FailsWhenTheWindowsDirectoryIsAFile) {
    WriteFile(root_ / "file", "[Config]\nSpeed=3\n");
    ScopedEnv windir("WINDIR", (root_ / "file").string());
    EXPECT_EQ(Set("7"), 0);
    ScopedEnv below("WINDIR", (root_ / "file" / "below").string());
    EXPECT_EQ(Set("7"), 0);
    EXPECT_EQ(ReadFile(root_ / "file"), "[Config]\nSpeed=3\n");
}

TEST_F(ProfileTest, RefusesNamesAndValuesThatWouldBreakTheFile) {
    const std::string before = "[Config]\nSpeed=3\n";
    WriteFile(ini_, before);
    EXPECT_EQ(WritePrivateProfileString("Config", "Speed", "7\n[Evil]", "Vorlanta.INI"), 0);
    EXPECT_EQ(WritePrivateProfileString("Config", "Spe=ed", "7", "Vorlanta.INI"), 0);
    EXPECT_EQ(WritePrivateProfileString("Con]fig", "Speed", "7", "Vorlanta.INI"), 0);
    EXPECT_EQ(WritePrivateProfileString("Config", ";Speed", "7", "Vorlanta.INI"), 0);
    EXPECT_EQ(WritePrivateProfileString("Config", nullptr, "7", "Vorlanta.INI"), 0);
    EXPECT_EQ(ReadFile(ini_), before);
}

// The limit is set in a child, as a caller of ours might; the write must fail
// cleanly there rather than the child dying of SIGXFSZ.
TEST_F(ProfileTest, FileSizeLimitFailsTheWriteAndKeepsTheOldFile) {
    const std::string before = "[Config]\nSpeed=3\n[Other]\nFill=" + std::string(1000, 'f') + "\n";
    WriteFile(ini_, before);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{512, 512};
        setrlimit(RLIMIT_FSIZE, &limit);
        struct sigaction original {
        }, restored{};
        sigaction(SIGXFSZ, nullptr, &original);
        int written = Set("7");
        sigaction(SIGXFSZ, nullptr, &restored);
        _exit(written == 0 && restored.sa_handler == original.sa_handler ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "child died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write succeeded or SIGXFSZ was not restored";
    EXPECT_EQ(ReadFile(ini_), before);
    EXPECT_EQ(FolderEntries(windir_), std::vector<std::string>{"Vorlanta.INI"}) << "temporary file left";
}

// ---- Where a bare name lives ----

struct FolderCase {
    const char* name;
    std::optional<std::string> windir, xdgConfigHome, home;
    std::string expected;
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class WindowsDirectoryTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(WindowsDirectoryTest, FollowsTheEnvironment) {
    const FolderCase& c = GetParam();
    ScopedEnv windir("WINDIR", c.windir);
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdgConfigHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(GetWindowsDirectory(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Environments, WindowsDirectoryTest,
                         ::testing::Values(FolderCase{"Windir", "/w", "/x", "/h", "/w"},
                                           FolderCase{"WindirTrailingSlash", "/w/", "/x", "/h", "/w"},
                                           FolderCase{"EmptyWindir", "", "/x", "/h", "/x"},
                                           FolderCase{"XdgConfigHome", std::nullopt, "/x//", "/h", "/x"},
                                           FolderCase{"EmptyXdgConfigHome", std::nullopt, "", "/h", "/h/.config"},
                                           FolderCase{"HomeOnly", std::nullopt, std::nullopt, "/h/", "/h/.config"},
                                           FolderCase{"RootHome", std::nullopt, std::nullopt, "/", "/.config"},
                                           FolderCase{"RelativeWindir", "w", "/x", "/h", "/x"},
                                           FolderCase{"DotWindir", "./w", std::nullopt, "/h", "/h/.config"},
                                           FolderCase{"RelativeXdgConfigHome", std::nullopt, "x/", "/h", "/h/.config"},
                                           FolderCase{"BothRelative", "w", ".", "/h", "/h/.config"}));

TEST(WindowsDirectoryFallbackTest, WithoutHomeUsesTheAccountsHome) {
    ScopedEnv windir("WINDIR", std::nullopt);
    ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    std::string expected = entry->pw_dir;
    if (expected.back() != '/') expected += '/';
    EXPECT_EQ(GetWindowsDirectory(), expected + ".config");
}

}  // namespace
