/*
 * Tests FindTrusted, which walks a path and reports an error number, whether the file exists, its
 * final name, an open handle on the folder holding it, and its status. The fixture builds a folder
 * of files and links of each kind. A table of paths checks each result against an expected error
 * or name, and separate tests check which folder is returned, how few descriptors the walk needs,
 * and what the empty path and the root give.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "support/Files.h"
#include "support/TempFolder.h"
#include "winapi/TrustedPath.h"

namespace fs = std::filesystem;

namespace {

// A folder with a file, a folder and links of each kind among the user's own
// files; which links are trusted is the profile tests' business.
class TrustedPathTest : public ::testing::Test {
protected:
    // link1 reaches the file in two hops and a dot-dot (link1 to link2 to sub/../file), loop1 and
    // loop2 name each other, and dangling names something that does not exist.
    TrustedPathTest() {
        WriteFile(root_ / "file", "x");
        fs::create_directory(root_ / "sub");
        fs::create_symlink("link2", root_ / "link1");
        fs::create_symlink("sub/../file", root_ / "link2");
        fs::create_symlink(root_ / "file", root_ / "absolute");
        fs::create_symlink("loop2", root_ / "loop1");
        fs::create_symlink("loop1", root_ / "loop2");
        fs::create_symlink("sub", root_ / "toFolder");
        fs::create_symlink("missing", root_ / "dangling");
    }

    // folder_ must be declared before root_, because members are built in declaration order and
    // root_ is read from folder_.
    TempFolder folder_{"trusted-path"};
    fs::path root_ = folder_.path();
};

// When error is nonzero, the test returns after checking it, so exists and foundName are not
// compared and are left false and empty.
struct PathCase {
    const char* name;
    std::string path;  // under the test's folder
    int error;
    bool exists;
    std::string foundName;
};

// Makes gtest print only the case's name in failure messages.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class TrustedPathCaseTest : public TrustedPathTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(TrustedPathCaseTest, FindsTheFileOrSaysWhy) {
    const PathCase& c = GetParam();
    const FoundFile found = FindTrusted((root_ / c.path).string());
    EXPECT_EQ(found.error, c.error) << std::strerror(found.error);
    // On success every case must also come with an open folder handle.
    if (c.error != 0) return;
    EXPECT_EQ(found.exists, c.exists);
    EXPECT_EQ(found.name, c.foundName);
    EXPECT_TRUE(found.folder);
    // An existing result must never be a link, so the walk must have followed each link to its
    // end.
    EXPECT_FALSE(found.exists && S_ISLNK(found.status.st_mode));
}

// For example, dangling points at the missing name "missing", so the walk succeeds with exists
// false and reports that name rather than "dangling".
INSTANTIATE_TEST_SUITE_P(Paths, TrustedPathCaseTest,
                         ::testing::Values(PathCase{"PlainFile", "file", 0, true, "file"},
                                           PathCase{"MissingFile", "nothing", 0, false, "nothing"},
                                           PathCase{"DotsAndSlashes", "sub/.//../file", 0, true, "file"},
                                           PathCase{"ChainOfRelativeLinks", "link1", 0, true, "file"},
                                           PathCase{"AbsoluteLink", "absolute", 0, true, "file"},
                                           PathCase{"DanglingLinkNamesItsTarget", "dangling", 0, false, "missing"},
                                           PathCase{"LinkToAFolder", "toFolder", 0, true, "sub"},
                                           PathCase{"ThroughALinkedFolder", "toFolder/new", 0, false, "new"},
                                           PathCase{"MissingFolderOnTheWay", "none/file", ENOENT, false, ""},
                                           PathCase{"FileOnTheWay", "file/x", ENOTDIR, false, ""},
                                           PathCase{"LinkLoop", "loop1", ELOOP, false, ""},
                                           PathCase{"EndsInDotDot", "sub/..", EISDIR, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrustedPathTest, TheFoundFolderIsTheOneThatHoldsTheFile) {
    const FoundFile found = FindTrusted((root_ / "toFolder" / "new").string());
    ASSERT_EQ(found.error, 0);
    struct stat folder {
    }, sub{};
    ASSERT_EQ(fstat(found.folder.get(), &folder), 0);
    ASSERT_EQ(stat((root_ / "sub").c_str(), &sub), 0);
    // Equal inodes show the handle is sub itself, reached through toFolder, and not the folder
    // holding the link.
    EXPECT_EQ(folder.st_ino, sub.st_ino);
}

// The walk holds one folder open at a time, so a path 40 folders deep, going
// up and down again through a link, needs a few descriptors, not one a level.
// The child closes all but the standard three and allows itself a dozen.
TEST_F(TrustedPathTest, ADeepPathNeedsOnlyAFewDescriptors) {
    fs::path deep = root_;
    for (int i = 0; i < 40; ++i) deep /= "d";
    fs::create_directories(deep);
    WriteFile(deep / "file", "x");
    fs::create_symlink("../d/file", deep / "link");
    // The path goes 40 levels down, up one, down again, then through a link that climbs once more.
    const std::string path = (deep / ".." / "d" / "link").string();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Closing every descriptor from 3 up means the limit of twelve counts only the standard
        // three and what FindTrusted opens.
        close_range(3, ~0U, 0);
        const rlimit limit{12, 12};
        setrlimit(RLIMIT_NOFILE, &limit);
        const FoundFile found = FindTrusted(path);
        // _exit skips atexit handlers and stdio flushing, so the child leaves the parent's test
        // state alone, and a nonzero error becomes the exit status.
        _exit(found.error == 0 && found.exists && found.name == "file" ? 0 : found.error);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    // The exit status is read as an errno value so that strerror can name the failure.
    EXPECT_EQ(WEXITSTATUS(status), 0) << std::strerror(WEXITSTATUS(status));
}

TEST(TrustedPathEdgeTest, AnEmptyPathOrTheRootIsNoFile) {
    EXPECT_EQ(FindTrusted("").error, ENOENT);
    EXPECT_EQ(FindTrusted("/").error, EISDIR);
}

}  // namespace
