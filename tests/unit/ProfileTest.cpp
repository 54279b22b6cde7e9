/*
 * Tests the INI-style profile calls GetPrivateProfileString and WritePrivateProfileString, plus
 * GetWindowsDirectory, by running them against real files in a temporary folder. The ProfileTest
 * fixture makes a "windows" folder inside that folder and points WINDIR at it, so a bare file name
 * resolves there. The parameterised suites derive from the fixture and feed it tables of file
 * contents, folder modes, link set-ups, space limits and extended attributes. Tests that change
 * identity, resource limits, signal state or mounts do so in a forked child, through fork or
 * EXPECT_EXIT, so the test process itself keeps its state.
 */
#include <gtest/gtest.h>

#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "winapi/Profile.h"
#include "winapi/Signals.h"
#include "winapi/WindowsDirectory.h"

namespace fs = std::filesystem;

namespace {

using namespace std::string_literals;

// Sorted so that comparing against an expected vector does not depend on directory iteration
// order. The tests use it to prove that a save left no temporary file beside the target.
std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Every test gets its own Windows directory, so no test sees the real one.
class ProfileTest : public ::testing::Test {
protected:
    // By the time this body runs, every member has been built in declaration order: folder_,
    // root_, windir_, ini_, and last windirEnv_. WINDIR therefore already names windir_, and the
    // folder only has to be created.
    ProfileTest() { fs::create_directory(windir_); }

    // The returned length, not the NUL terminator, decides where the string ends, so a value with
    // embedded NUL bytes comes back whole. Example: the file "[Config]\nSpeed=a\0b\n" should give
    // length 3 and the three bytes a, NUL, b.
    static std::string Get(const char* section, const char* key, const char* fileName = "Vorlanta.INI") {
        char buffer[256];
        int length = GetPrivateProfileString(section, key, "<default>", buffer, sizeof buffer, fileName);
        return std::string(buffer, static_cast<std::size_t>(length));
    }

    // Always writes key Speed in section Config. Callers treat a nonzero result as success and 0
    // as a refused or failed save.
    static int Set(const char* value, const char* fileName = "Vorlanta.INI") {
        return WritePrivateProfileString("Config", "Speed", value, fileName);
    }

    // Owns the temporary root; every path below is derived from it, so these four members must
    // stay in this order.
    TempFolder folder_{"profile"};
    fs::path root_ = folder_.path();
    // The folder WINDIR points at, so a bare name such as "Vorlanta.INI" resolves to ini_.
    fs::path windir_ = root_ / "windows";
    fs::path ini_ = windir_ / "Vorlanta.INI";

private:
    // Declared last, so it is built after windir_ exists as a value and is destroyed first, before
    // the temporary folder goes away.
    ScopedEnv windirEnv_{"WINDIR", windir_.string()};
};

// ---- Reading ----

struct ReadCase {
    const char* name;
    std::string file;
    std::string expected;  // the value of Speed in Config
};

// gtest calls this to print a parameter; printing only the name keeps failure output short even
// when the case holds a 100000-byte file.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ProfileReadTest : public ProfileTest, public ::testing::WithParamInterface<ReadCase> {};

// Writes each table file as the whole profile, then reads Speed in Config, expecting the default
// "<default>" whenever no match counts.
TEST_P(ProfileReadTest, FindsTheFirstMatchingKeyOfTheFirstMatchingSection) {
    WriteFile(ini_, GetParam().file);
    EXPECT_EQ(Get("Config", "Speed"), GetParam().expected);
}

// CaseAndBlanks: "[ cONFIG ]" matches Config, blanks and tabs around the key and value are
// dropped, and the inner blank of "7 a" stays. NoKey and FirstSectionWins: the search ends at the
// first matching section, so a later [config] holding Speed is never reached. The s suffix makes a
// literal a std::string, which keeps its embedded NULs.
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

// The first read has a valid folder but no file. The second points WINDIR at a folder that does
// not exist, and the read must not create it.
TEST_F(ProfileTest, MissingFileOrFolderGivesTheDefaultAndCreatesNothing) {
    EXPECT_EQ(Get("Config", "Speed"), "<default>");
    ScopedEnv missing("WINDIR", (root_ / "missing").string());
    EXPECT_EQ(Get("Config", "Speed"), "<default>");
    EXPECT_FALSE(fs::exists(root_ / "missing"));
}

// Each buffer is one byte longer than the size passed and filled with '#', so that last byte shows
// any write past size. Example: size 2 should give "v" with length 1 and a NUL at index 1, and the
// missing key with size 4 should give the default cut to "<de".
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
    // With size 0 the call may write nothing at all, not even a terminator, so a single char
    // stands in for the buffer.
    char untouched = '#';
    EXPECT_EQ(GetPrivateProfileString("Config", "Speed", "", &untouched, 0, "Vorlanta.INI"), 0);
    EXPECT_EQ(untouched, '#');
}

// Both calls run from a working folder holding its own Vorlanta.INI. Their results are kept, and
// the working folder is restored before any check, so the remaining checks and the cleanup run
// from the original folder.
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

// A path with a slash bypasses WINDIR, so ini_ must never appear.
TEST_F(ProfileTest, NameWithASlashIsUsedAsGiven) {
    fs::path other = root_ / "other.ini";
    ASSERT_NE(Set("4", other.c_str()), 0);
    EXPECT_EQ(Get("Config", "Speed", other.c_str()), "4");
    EXPECT_FALSE(fs::exists(ini_));
}

// ---- Writing ----

struct WriteCase {
    const char* name;
    // nullopt means the test does not create the file before the save.
    std::optional<std::string> before;  // nullopt: no file
    std::string after;                  // after setting Speed of Config to 7
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class ProfileWriteTest : public ProfileTest, public ::testing::WithParamInterface<WriteCase> {};

// After the save, the folder must hold only the target name, so any temporary file used along the
// way has to be gone.
TEST_P(ProfileWriteTest, ChangesOnlyTheOneLine) {
    if (GetParam().before) WriteFile(ini_, *GetParam().before);
    ASSERT_NE(Set("7"), 0);
    EXPECT_EQ(ReadFile(ini_), GetParam().after);
    EXPECT_EQ(FolderEntries(windir_), std::vector<std::string>{"Vorlanta.INI"}) << "temporary file left";
}

// 100000 bytes on one line; placed before and after the section, it checks that long lines are
// copied through unchanged.
const std::string kLong = "[Other]\nLong=" + std::string(100000, 'x') + "\n";

// ReplacesWholeLine: the old line, with its odd case, its spacing and its "; why", becomes exactly
// "Speed=7" but keeps its \r\n. An appended section takes the file's line-end style and first
// closes a last line that has no line end. A new key goes after the section's last entry, ahead of
// trailing blank lines and comments.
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

// Neither "home" nor ".config" exists. The save is expected to create both and leave the WINDIR
// folder at mode 0700.
TEST_F(ProfileTest, CreatesAMissingWindowsDirectoryForItsOwner) {
    fs::path fresh = root_ / "home" / ".config";
    ScopedEnv windir("WINDIR", fresh.string());
    ASSERT_NE(Set("7"), 0);
    EXPECT_EQ(ReadFile(fresh / "Vorlanta.INI"), "[Config]\nSpeed=7\n");
    EXPECT_EQ(fs::status(fresh).permissions(), fs::perms::owner_all);
}

// The save must not reset an existing file's 0640 mode to a default.
TEST_F(ProfileTest, KeepsTheFilesPermissions) {
    WriteFile(ini_, "[Config]\nSpeed=3\n");
    fs::permissions(ini_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_NE(Set("7"), 0);
    EXPECT_EQ(fs::status(ini_).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Worked value: a new file at 0666 under umask 027 gives 0666 & ~027 = 0640, the owner read-write
// and group read bits. The umask is restored before the check, so a failure does not change the
// rest of the run.
TEST_F(ProfileTest, GivesANewFileTheUsualModeUnderTheUmask) {
    mode_t old = umask(027);
    int written = Set("7");
    umask(old);
    ASSERT_NE(written, 0);
    EXPECT_EQ(fs::status(ini_).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// The link target is relative, resolved from windir_ to root_/real/settings.ini. The save must
// change the target's content, keep the link as a link and leave no temporary file in the target's
// folder.
TEST_F(ProfileTest, WritesThroughASymbolicLinkAndKeepsTheLink) {
    fs::create_directory(root_ / "real");
    WriteFile(root_ / "real" / "settings.ini", "[Other]\nA=1\n");
    fs::create_symlink("../real/settings.ini", ini_);
    ASSERT_NE(Set("7"), 0);
    EXPECT_TRUE(fs::is_symlink(ini_));
    EXPECT_EQ(ReadFile(root_ / "real" / "settings.ini"), "[Other]\nA=1\n[Config]\nSpeed=7\n");
    EXPECT_EQ(FolderEntries(root_ / "real"), std::vector<std::string>{"settings.ini"});
}

// The target does not exist; the save creates it through the link and keeps the link.
TEST_F(ProfileTest, CreatesTheTargetOfADanglingLink) {
    fs::create_symlink(root_ / "target.ini", ini_);
    ASSERT_NE(Set("7"), 0);
    EXPECT_TRUE(fs::is_symlink(ini_));
    EXPECT_EQ(ReadFile(root_ / "target.ini"), "[Config]\nSpeed=7\n");
}

// A folder holding a file sits at the profile's path. Both calls must fail and leave the folder
// and its entry as they were.
TEST_F(ProfileTest, FailsWhenTheFileIsAFolder) {
    fs::create_directory(ini_);
    WriteFile(ini_ / "inside", "x");
    EXPECT_EQ(Set("7"), 0);
    EXPECT_EQ(Get("Config", "Speed"), "<default>");
    EXPECT_TRUE(fs::is_directory(ini_));
    EXPECT_EQ(FolderEntries(windir_), std::vector<std::string>{"Vorlanta.INI"});
}

// WINDIR first names a regular file and then a path below it. Both saves must fail without writing
// into that file.
TEST_F(ProfileTest, FailsWhenTheWindowsDirectoryIsAFile) {
    WriteFile(root_ / "file", "[Config]\nSpeed=3\n");
    ScopedEnv windir("WINDIR", (root_ / "file").string());
    EXPECT_EQ(Set("7"), 0);
    ScopedEnv below("WINDIR", (root_ / "file" / "below").string());
    EXPECT_EQ(Set("7"), 0);
    EXPECT_EQ(ReadFile(root_ / "file"), "[Config]\nSpeed=3\n");
}

// Each of these would add a line, split a key, close a header early, turn the key into a comment
// or name no key at all. All of them must return 0 and leave the file byte for byte.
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

// ---- Links, owners and other files' safety ----

constexpr uid_t otherUser = 65534;  // nobody
// Paired with otherUser for chown and lchown; only effective when the tests run as root.
constexpr gid_t otherGroup = 65534;

bool RunningAsRoot() { return geteuid() == 0; }

// An ASSERT in a void helper returns only from the helper, so callers wrap the steps that use it
// in ASSERT_NO_FATAL_FAILURE.
void Chmod(const fs::path& path, mode_t mode) { ASSERT_EQ(chmod(path.c_str(), mode), 0) << path; }

// How the settings folder and a link in it were made, and whether the
// service may follow the link to `target`.
struct LinkCase {
    const char* name;
    bool needsRoot;
    // Receives the temporary root, the WINDIR folder and the link itself, and changes modes or
    // owners after the link is made.
    std::function<void(const fs::path& root, const fs::path& windir, const fs::path& link)> plant;
    bool followed;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class ProfileLinkTest : public ProfileTest, public ::testing::WithParamInterface<LinkCase> {};

// The link always points at a target outside windir_. Which trust rule applies comes from the
// planted modes and owners: a followed link reads 3 and takes the save, while a refused one reads
// as missing and fails the save. Either way the link stays a link and nothing else appears.
TEST_P(ProfileLinkTest, FollowsOnlyLinksNoOtherUserCouldHavePlanted) {
    if (GetParam().needsRoot && !RunningAsRoot()) GTEST_SKIP() << "needs root to give files to another user";
    const fs::path target = root_ / "target.ini";
    const std::string before = "[Config]\nSpeed=3\n";
    WriteFile(target, before);
    fs::create_symlink(target, ini_);
    // Stops the test if a Chmod or chown in the planting step failed, since the case's premise
    // would not hold.
    ASSERT_NO_FATAL_FAILURE(GetParam().plant(root_, windir_, ini_));

    if (GetParam().followed) {
        EXPECT_EQ(Get("Config", "Speed"), "3");
        EXPECT_NE(Set("7"), 0);
        EXPECT_EQ(ReadFile(target), "[Config]\nSpeed=7\n");
    } else {
        EXPECT_EQ(Get("Config", "Speed"), "<default>");
        EXPECT_EQ(Set("7"), 0);
        EXPECT_EQ(ReadFile(target), before);
    }
    EXPECT_TRUE(fs::is_symlink(ini_));
    EXPECT_EQ(FolderEntries(windir_), std::vector<std::string>{"Vorlanta.INI"}) << "temporary file left";
}

// Write access for anyone else on the folder, or on the folder above it, blocks following. Group
// write by one's own group is allowed, and so is a sticky folder, which lets only a file's owner
// remove it. A link owned by another user is refused even in one's own folder.
INSTANTIATE_TEST_SUITE_P(
    Folders, ProfileLinkTest,
    ::testing::Values(
        LinkCase{"OwnLinkInOwnFolder", false, [](auto&, auto&, auto&) {}, true},
        LinkCase{"FolderWritableByOthers", false, [](auto&, auto& windir, auto&) { Chmod(windir, 0777); }, false},
        LinkCase{"FolderWritableByAnotherGroup", true,
                 [](auto&, auto& windir, auto&) {
                     // uid 0 keeps root as owner, but the group becomes otherGroup, so the 0775
                     // group write belongs to a group other than the caller's.
                     ASSERT_EQ(chown(windir.c_str(), 0, otherGroup), 0);
                     Chmod(windir, 0775);
                 },
                 false},
        LinkCase{"FolderWritableByOwnGroup", false,
                 [](auto&, auto& windir, auto&) {
                     // The group is the caller's own effective group, so 0775 gives write access
                     // only to that group; the link is still followed.
                     ASSERT_EQ(chown(windir.c_str(), geteuid(), getegid()), 0);
                     Chmod(windir, 0775);
                 },
                 true},
        LinkCase{"OwnLinkInStickyFolder", false, [](auto&, auto& windir, auto&) { Chmod(windir, 01777); }, true},
        LinkCase{"OtherUsersLinkInStickyFolder", true,
                 [](auto&, auto& windir, auto& link) {
                     // 01777: world-writable with the sticky bit, so only an entry's owner may
                     // remove or rename it.
                     Chmod(windir, 01777);
                     // lchown changes the owner of the link itself, not of the target it points
                     // at.
                     ASSERT_EQ(lchown(link.c_str(), otherUser, otherGroup), 0);
                 },
                 false},
        LinkCase{"OtherUsersLinkInOwnFolder", true,
                 [](auto&, auto&, auto& link) { ASSERT_EQ(lchown(link.c_str(), otherUser, otherGroup), 0); }, false},
        LinkCase{"FolderOfAnotherUser", true,
                 [](auto&, auto& windir, auto& link) {
                     // Both the folder and the link now belong to the other user.
                     ASSERT_EQ(chown(windir.c_str(), otherUser, otherGroup), 0);
                     ASSERT_EQ(lchown(link.c_str(), otherUser, otherGroup), 0);
                 },
                 false},
        LinkCase{"FolderAboveWritableByOthers", false, [](auto& root, auto&, auto&) { Chmod(root, 0777); }, false},
        LinkCase{"OwnFolderInStickyFolderAbove", false, [](auto& root, auto&, auto&) { Chmod(root, 01777); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// WINDIR is itself a link to a folder the caller owns under an unshared root; both the save and
// the read go through it to the real folder.
TEST_F(ProfileTest, FollowsATrustedLinkToTheFolder) {
    fs::create_directory(root_ / "real");
    fs::create_symlink(root_ / "real", root_ / "linked");
    ScopedEnv windir("WINDIR", (root_ / "linked").string());
    ASSERT_NE(Set("7"), 0);
    EXPECT_EQ(ReadFile(root_ / "real" / "Vorlanta.INI"), "[Config]\nSpeed=7\n");
    EXPECT_EQ(Get("Config", "Speed"), "7");
}

// A second name in root_ shares the inode. The save must write the file in place, so that both
// names still name one file holding the new text.
TEST_F(ProfileTest, UpdatesEveryNameOfAHardLinkedFile) {
    WriteFile(ini_, "[Config]\nSpeed=3\n");
    fs::create_hard_link(ini_, root_ / "other-name.ini");
    ASSERT_NE(Set("7"), 0);
    EXPECT_EQ(ReadFile(root_ / "other-name.ini"), "[Config]\nSpeed=7\n");
    EXPECT_TRUE(fs::equivalent(ini_, root_ / "other-name.ini"));
    EXPECT_EQ(FolderEntries(windir_), std::vector<std::string>{"Vorlanta.INI"});
}

// Unlike the hard-link case, here the save is expected to replace the file, giving a new inode.
// The owner, group and permission bits must carry over to the new file; masking with 07777 drops
// the file-type bits.
TEST_F(ProfileTest, ReplacingKeepsTheOwnerGroupAndMode) {
    if (!RunningAsRoot()) GTEST_SKIP() << "needs root to give the file to another user";
    WriteFile(ini_, "[Config]\nSpeed=3\n");
    ASSERT_EQ(chown(ini_.c_str(), otherUser, otherGroup), 0);
    Chmod(ini_, 0640);
    struct stat before {};
    ASSERT_EQ(stat(ini_.c_str(), &before), 0);
    ASSERT_NE(Set("7"), 0);
    struct stat after {};
    ASSERT_EQ(stat(ini_.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, otherUser);
    EXPECT_EQ(after.st_gid, otherGroup);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_NE(after.st_ino, before.st_ino) << "the file was not replaced";
    EXPECT_EQ(ReadFile(ini_), "[Config]\nSpeed=7\n");
}

// The child drops to another user, as a user who cannot write the file would run.
TEST_F(ProfileTest, AFileTheUserCannotWriteFailsTheWriteAndStaysAsItWas) {
    // The file is read-only for everyone, so the save must fail even though its owner may write
    // the folder.
    const std::string before = "[Config]\nSpeed=3\n";
    WriteFile(ini_, before);
    Chmod(ini_, 0444);
    // As root the folder and the file go to the other user, and root_ is opened to 0755 so that
    // user can reach them once the child drops to it.
    if (RunningAsRoot()) {
        ASSERT_EQ(chown(windir_.c_str(), otherUser, otherGroup), 0);
        ASSERT_EQ(chown(ini_.c_str(), otherUser, otherGroup), 0);
        Chmod(root_, 0755);
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group must change before the user, because after setuid the child can no longer call
        // setgid. Exit code 2 marks a failed drop, and _exit skips the fixture's teardown in the
        // child.
        if (RunningAsRoot() && (setgid(otherGroup) != 0 || setuid(otherUser) != 0)) _exit(2);
        _exit(Set("7") == 0 && Get("Config", "Speed") == "3" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write succeeded or the file no longer reads";
    EXPECT_EQ(ReadFile(ini_), before);
    EXPECT_EQ(FolderEntries(windir_), std::vector<std::string>{"Vorlanta.INI"}) << "temporary file left";
}

// First a plain leftover file at the temporary name must be gone after a save. Then a link at that
// name must be removed, not written through, so the victim file keeps its text.
TEST_F(ProfileTest, ASaveRemovesWhatADeadSaveLeftAndNeverFollowsALinkThere) {
    WriteFile(ini_, "[Config]\nSpeed=3\n");
    WriteFile(windir_ / "Vorlanta.INI.new", "half a file");
    ASSERT_NE(Set("7"), 0);
    EXPECT_EQ(FolderEntries(windir_), std::vector<std::string>{"Vorlanta.INI"});

    WriteFile(root_ / "victim", "victim");
    fs::create_symlink(root_ / "victim", windir_ / "Vorlanta.INI.new");
    ASSERT_NE(Set("8"), 0);
    EXPECT_EQ(ReadFile(root_ / "victim"), "victim");
    EXPECT_EQ(ReadFile(ini_), "[Config]\nSpeed=8\n");
    EXPECT_EQ(FolderEntries(windir_), std::vector<std::string>{"Vorlanta.INI"});
}

// A save whose result would be over the limit fails too: the next start
// would not read it.
TEST_F(ProfileTest, AFileOverTheSizeLimitReadsAsMissingAndIsNeverWritten) {
    // readable says whether Get should find 3; written says whether Set should succeed.
    struct Case {
        std::string file;
        const char* value;
        bool readable, written;
    };
    const std::string head = "[Config]\nSpeed=3\n";
    // Exactly 1 MiB: 17 bytes of head plus 1048559 newlines. Setting "7" keeps the size at 1048576
    // and is allowed, but "10" would make it 1048577, which must be refused.
    const std::string full = head + std::string((1 << 20) - head.size(), '\n');
    for (const Case& c : {Case{full, "7", true, true}, Case{full, "10", true, false},
                          Case{head + std::string((1 << 20) - head.size() + 1, '\n'), "7", false, false},
                          Case{head + ";" + std::string(1 << 21, 'x'), "7", false, false}}) {
        WriteFile(ini_, c.file);
        EXPECT_EQ(Get("Config", "Speed"), c.readable ? "3" : "<default>") << c.file.size();
        EXPECT_EQ(Set(c.value) != 0, c.written) << c.file.size() << " set to " << c.value;
        if (!c.written) {
            // The comparison goes through EXPECT_TRUE so that a failure does not print megabytes
            // of file.
            EXPECT_TRUE(ReadFile(ini_) == c.file) << "a refused file was changed";
        }
        EXPECT_EQ(FolderEntries(windir_), std::vector<std::string>{"Vorlanta.INI"}) << "temporary file left";
    }
}

// The most memory the process has held since it began (or was forked).
std::size_t PeakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is reported in kilobytes, so it is scaled to bytes.
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

// A million empty lines must not cost a record each. In a child, whose peak
// starts where the fork left it; memory figures mean little under the
// address sanitizer, which keeps freed memory aside.
TEST_F(ProfileTest, AFileOfAMillionLinesIsReadAndSavedInMemoryInProportion) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the address sanitizer's memory use hides the program's";
#endif
    const std::string head = "[Other]\nA=1\n";
    // 12 bytes of head, 1048544 newlines and the 17-byte Config section make 1048573 bytes, just
    // under 1 MiB, with the target section at the very end.
    WriteFile(ini_, head + std::string((1 << 20) - head.size() - 20, '\n') + "[Config]\nSpeed=3\n");
    // Run by EXPECT_EXIT in a child. The save and read must both work, and the peak must grow by
    // less than 8 MiB, or about 8 bytes per line.
    auto readAndSave = [&] {
        const std::size_t before = PeakMemory();
        const bool worked = Get("Config", "Speed") == "3" && Set("7") != 0;
        const std::size_t used = PeakMemory() - before;
        std::cerr << "worked " << worked << ", used " << (used >> 10) << " KiB";
        std::exit(worked && used < (std::size_t{8} << 20) ? 0 : 1);
    };
    EXPECT_EXIT(readAndSave(), ::testing::ExitedWithCode(0), "worked 1");
}

// Opening a FIFO for reading would wait for a writer. Both calls must return at once, read as
// missing, fail, and leave the FIFO in place.
TEST_F(ProfileTest, AFifoIsNeitherWaitedForNorWritten) {
    ASSERT_EQ(mkfifo(ini_.c_str(), 0600), 0);
    EXPECT_EQ(Get("Config", "Speed"), "<default>");
    EXPECT_EQ(Set("7"), 0);
    EXPECT_TRUE(fs::is_fifo(ini_));
}

// The program blocks termination signals outside its waits; one that comes
// during a read stays pending, and the read stops at once.
// In a child of its own: the first termination signal stays recorded for the
// rest of the process.
TEST_F(ProfileTest, APendingTerminationSignalEndsTheRead) {
    // In the EXPECT_EXIT child, SIGTERM is raised after WatchTerminationSignals, so it stays
    // pending. A read must then give the default and a save must fail without touching the file.
    // Once TakeTerminationRequest reports the request, the next read finds 3 again.
    WriteFile(ini_, "[Config]\nSpeed=3\n");
    EXPECT_EXIT(
        {
            WatchTerminationSignals();
            raise(SIGTERM);
            const bool refused = Get("Config", "Speed") == "<default>" && Set("7") == 0;
            const bool untouched = ReadFile(ini_) == "[Config]\nSpeed=3\n";
            const bool readsAgain = TakeTerminationRequest() && Get("Config", "Speed") == "3";
            std::cerr << "refused " << refused << ", untouched " << untouched << ", reads again " << readsAgain;
            std::exit(refused && untouched && readsAgain ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "refused 1, untouched 1, reads again 1");
}

// ---- Saves that run out of room ----

// A private mount namespace keeps the small file system from every other
// process, and it goes with the child.
bool MountSmallFileSystem(const fs::path& folder) {
    // Each step runs only if the one before it succeeded. Remounting "/" recursively as private
    // keeps the 64 KiB tmpfs mounted over the folder from spreading to the parent's namespace.
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k,mode=0700") == 0;
}

void FillUp(const fs::path& file) {
    std::ofstream out(file, std::ios::binary);
    const std::string block(4096, 'z');
    // Flushing each 4096-byte block makes a full file system show up at once, and the loop ends at
    // the first failed write or flush.
    while (out.write(block.data(), block.size()) && out.flush()) {}
}

enum class Room { FileSizeLimit, FullDisk };

struct RoomCase {
    const char* name;
    Room room;
    bool hardLinked;      // so the save rewrites it in place instead of replacing it
    const char* message;  // what standard error says, which names the file
};

void PrintTo(const RoomCase& c, std::ostream* os) { *os << c.name; }

class ProfileRoomTest : public ProfileTest, public ::testing::WithParamInterface<RoomCase> {};

// In a child: the size limit is set there, as a caller of ours might, and the
// full disk is mounted there. The save must fail cleanly rather than the child
// die of SIGXFSZ, and leave every name of the file exactly as it was.
TEST_P(ProfileRoomTest, ASaveWithoutRoomFailsAndLeavesTheFileAsItWas) {
    // A full disk needs a tmpfs mount, and so root; the size-limit cases run as any user.
    const RoomCase& c = GetParam();
    if (c.room == Room::FullDisk && !RunningAsRoot()) GTEST_SKIP() << "needs root to mount a small file system";
    // 8 KiB exactly, so that 10 in place of 3 needs one more block.
    const std::string head = "[Config]\nSpeed=3\n;";
    // The head is 18 bytes, then 8173 'f' bytes and a newline, 8192 in all. Writing 10 in place of
    // 3 adds one byte, giving 8193.
    const std::string before = head + std::string(8192 - head.size() - 1, 'f') + "\n";
    // Names the folder should hold afterwards: the profile, plus the second hard-link name and the
    // filler file where the case creates them.
    std::vector<std::string> entries{"Vorlanta.INI"};
    if (c.hardLinked) entries.push_back("other-name.ini");
    if (c.room == Room::FullDisk) entries.push_back("filler");
    std::sort(entries.begin(), entries.end());
    auto saveWithoutRoom = [&] {
        if (c.room == Room::FullDisk && !MountSmallFileSystem(windir_)) std::exit(2);
        WriteFile(ini_, before);
        if (c.hardLinked) fs::create_hard_link(ini_, windir_ / "other-name.ini");
        if (c.room == Room::FullDisk) FillUp(windir_ / "filler");
        // Set only after the file is written, so the test's own set-up is not cut off by the
        // 4096-byte limit.
        const rlimit limit{4096, 4096};
        if (c.room == Room::FileSizeLimit) setrlimit(RLIMIT_FSIZE, &limit);
        struct sigaction original {
        }, restored{};
        // With a null new action, sigaction only reads the current handler, so the two calls show
        // whether the save changed how SIGXFSZ is handled.
        sigaction(SIGXFSZ, nullptr, &original);
        const bool failed = Set("10") == 0;
        sigaction(SIGXFSZ, nullptr, &restored);
        const bool kept = ReadFile(ini_) == before && (!c.hardLinked || ReadFile(windir_ / "other-name.ini") == before);
        const bool clean = FolderEntries(windir_) == entries;
        const bool signalKept = restored.sa_handler == original.sa_handler;
        std::cerr << "failed " << failed << ", kept " << kept << ", clean " << clean << ", signal kept " << signalKept;
        std::exit(failed && kept && clean && signalKept ? 0 : 1);
    };
    EXPECT_EXIT(saveWithoutRoom(), ::testing::ExitedWithCode(0),
                std::string(c.message) + "\n(.|\n)*failed 1, kept 1, clean 1, signal kept 1");
}

// The messages differ by kind of save: a save that replaces the file names its temporary file,
// "Vorlanta.INI.new-" plus a suffix, when the disk fills, while an in-place save names only the
// target.
INSTANTIATE_TEST_SUITE_P(Limits, ProfileRoomTest,
                         ::testing::Values(RoomCase{"FileSizeLimit", Room::FileSizeLimit, false,
                                                    "cannot write .*/Vorlanta.INI: File too large"},
                                           RoomCase{"FileSizeLimitInPlace", Room::FileSizeLimit, true,
                                                    "cannot write .*/Vorlanta.INI: File too large"},
                                           RoomCase{"FullDisk", Room::FullDisk, false,
                                                    "cannot write .*/Vorlanta.INI: Vorlanta.INI.new-[a-z0-9]+: "
                                                    "No space left on device"},
                                           RoomCase{"FullDiskInPlace", Room::FullDisk, true,
                                                    "cannot write .*/Vorlanta.INI: No space left on device"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Access control lists and other attributes ----

// Every extended attribute of the file, its ACL and user.* tags among them.
std::map<std::string, std::string> Attributes(const fs::path& file) {
    // listxattr returns the names as NUL-separated strings in one buffer, so the loop steps past
    // each name and its NUL. A value whose getxattr fails is stored as empty, and a failed or
    // empty list gives an empty map. Names and values are capped at 4096 bytes.
    std::map<std::string, std::string> attributes;
    std::string names(4096, '\0');
    ssize_t size = listxattr(file.c_str(), names.data(), names.size());
    for (std::size_t begin = 0; size > 0 && begin < static_cast<std::size_t>(size);) {
        const std::string name = names.c_str() + begin;
        std::string value(4096, '\0');
        ssize_t length = getxattr(file.c_str(), name.c_str(), value.data(), value.size());
        attributes[name] = value.substr(0, static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
        begin += name.size() + 1;
    }
    return attributes;
}

// std::system returns 0 only when the shell ran the command and it exited with status 0.
void Run(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

void Tag(const fs::path& file) {
    // The length 5 is the length of "tag-1", so no NUL is stored.
    ASSERT_EQ(setxattr(file.c_str(), "user.backup", "tag-1", 5, 0), 0) << std::strerror(errno);
}

struct AttributeCase {
    const char* name;
    std::function<void(const fs::path& windir, const fs::path& ini)> prepare;
};

void PrintTo(const AttributeCase& c, std::ostream* os) { *os << c.name; }

class ProfileAttributeTest : public ProfileTest, public ::testing::WithParamInterface<AttributeCase> {};

// The group bits of a file with an ACL are the ACL's mask: a save that kept
// only the mode would give the owning group what the mask allowed the named
// entries.
TEST_P(ProfileAttributeTest, ASaveKeepsTheFilesAclAndAttributesExactly) {
    // The mode is set before prepare, because setting an ACL afterwards would change the group
    // bits again.
    WriteFile(ini_, "[Config]\nSpeed=3\n");
    Chmod(ini_, 0640);
    ASSERT_NO_FATAL_FAILURE(GetParam().prepare(windir_, ini_));
    const std::map<std::string, std::string> before = Attributes(ini_);
    const fs::perms mode = fs::status(ini_).permissions();
    ASSERT_NE(Set("7"), 0);
    EXPECT_EQ(ReadFile(ini_), "[Config]\nSpeed=7\n");
    EXPECT_EQ(Attributes(ini_), before);
    EXPECT_EQ(fs::status(ini_).permissions(), mode);
}

INSTANTIATE_TEST_SUITE_P(Files, ProfileAttributeTest,
                         ::testing::Values(AttributeCase{"NamedUserInTheAclAndATag",
                                                         [](auto&, auto& ini) {
                                                             // The named entry and the rw mask make the group
                                                             // bits of the mode show rw, while the owning group
                                                             // itself keeps only r.
                                                             Run("setfacl -m u:65534:rw,g::r,m::rw " + ini.string());
                                                             Tag(ini);
                                                         }},
                                           // A new file in the folder would inherit the default ACL.
                                           AttributeCase{"NoAclInAFolderWithADefaultAcl",
                                                         [](auto& windir, auto& ini) {
                                                             // The file itself has no access ACL, so after the
                                                             // save the attribute map must still hold none.
                                                             Run("setfacl -d -m u:65534:rwx " + windir.string());
                                                             Tag(ini);
                                                         }}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Another user's files in a shared folder ----

struct StrangerCase {
    const char* name;
    mode_t folderMode;
    bool used;
};

void PrintTo(const StrangerCase& c, std::ostream* os) { *os << c.name; }

class ProfileStrangerTest : public ProfileTest, public ::testing::WithParamInterface<StrangerCase> {};

// Anyone who can write the folder could have put another user's file there.
TEST_P(ProfileStrangerTest, AnotherUsersFileIsUsedOnlyInAFolderOthersCannotWrite) {
    // The file is world-writable and owned by the other user. Only the folder's mode changes
    // between cases, and only in a folder others cannot write is the file read and saved.
    if (!RunningAsRoot()) GTEST_SKIP() << "needs root to give the file to another user";
    const std::string before = "[Config]\nSpeed=3\n";
    WriteFile(ini_, before);
    Chmod(ini_, 0666);
    ASSERT_EQ(chown(ini_.c_str(), otherUser, otherGroup), 0);
    Chmod(windir_, GetParam().folderMode);
    EXPECT_EQ(Get("Config", "Speed"), GetParam().used ? "3" : "<default>");
    EXPECT_EQ(Set("7") != 0, GetParam().used);
    EXPECT_EQ(ReadFile(ini_), GetParam().used ? "[Config]\nSpeed=7\n" : before);
}

INSTANTIATE_TEST_SUITE_P(Folders, ProfileStrangerTest,
                         ::testing::Values(StrangerCase{"SharedStickyFolder", 01777, false},
                                           StrangerCase{"SharedFolder", 0777, false},
                                           StrangerCase{"FolderOthersCannotWrite", 0755, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// In a sticky shared folder another user can make files of the names a save
// might use; the saver runs as a third user, who can remove none of them.
TEST_F(ProfileTest, AnotherUsersFilesOfTemporaryNamesNeitherBlockASaveNorAreRemoved) {
    if (!RunningAsRoot()) GTEST_SKIP() << "needs root to act as two other users";
    // The saver owns the file, while the planted files belong to otherUser. In the sticky folder
    // the saver can neither remove nor replace them, so the save has to use names of its own.
    constexpr uid_t saver = 1;  // daemon
    // Lets the saver pass through root_ to reach windir_.
    Chmod(root_, 0755);
    Chmod(windir_, 01777);
    WriteFile(ini_, "[Config]\nSpeed=3\n");
    ASSERT_EQ(chown(ini_.c_str(), saver, saver), 0);
    const std::vector<std::string> planted{"Vorlanta.INI.new", "Vorlanta.INI.new-abc123"};
    for (const std::string& name : planted) {
        WriteFile(windir_ / name, "theirs");
        ASSERT_EQ(chown((windir_ / name).c_str(), otherUser, otherGroup), 0);
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is dropped before the user, for the same reason as in the read-only test; 2
        // marks a failed drop.
        if (setgid(saver) != 0 || setuid(saver) != 0) _exit(2);
        _exit(Set("7") != 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save failed";
    EXPECT_EQ(ReadFile(ini_), "[Config]\nSpeed=7\n");
    for (const std::string& name : planted) EXPECT_EQ(ReadFile(windir_ / name), "theirs") << name;
    // Afterwards the folder must hold exactly the planted files and the profile.
    std::vector<std::string> entries = planted;
    entries.push_back("Vorlanta.INI");
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(FolderEntries(windir_), entries);
}

// ---- Where a bare name lives ----

struct FolderCase {
    const char* name;
    std::optional<std::string> windir, xdgConfigHome, home;
    std::string expected;
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class WindowsDirectoryTest : public ::testing::TestWithParam<FolderCase> {};

// Each ScopedEnv sets its variable for the test, or unsets it where the case holds nullopt.
TEST_P(WindowsDirectoryTest, FollowsTheEnvironment) {
    const FolderCase& c = GetParam();
    ScopedEnv windir("WINDIR", c.windir);
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdgConfigHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(GetWindowsDirectory(), c.expected);
}

// WINDIR wins when it is set and absolute, with trailing slashes dropped. Otherwise an absolute
// XDG_CONFIG_HOME is used, so "/x//" gives "/x". Otherwise the result is HOME plus "/.config":
// "/h/" gives "/h/.config" and "/" gives "/.config". Empty and relative values are skipped, so
// "w", "./w", "x/" and "." all fall through.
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
    // With all three variables unset, the expected folder comes from the password entry of the
    // real user id.
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    std::string expected = entry->pw_dir;
    // Adds the separator only when it is missing, so a home of "/" gives "/.config" rather than
    // "//.config".
    if (expected.back() != '/') expected += '/';
    EXPECT_EQ(GetWindowsDirectory(), expected + ".config");
}

}  // namespace
