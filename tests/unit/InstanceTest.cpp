#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "winapi/Instance.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kModule = "VORLANTA";

// A second copy of the program, started now on `displayName`: whether it finds one running.
bool AnotherCopyFindsOneRunning(const char* displayName = ":42") {
    const pid_t child = fork();
    if (child == 0) {
        // The descriptor this process inherited is the first copy's lock, not its own.
        ReleaseInstance();
        setenv("DISPLAY", displayName, 1);
        _exit(PreviousInstanceRunning(kModule) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

class InstanceTest : public ::testing::Test {
protected:
    ~InstanceTest() override { ReleaseInstance(); }

    TempFolder temp{"instance"};
    fs::path folder = temp.path();
    ScopedEnv runtimeDir{"XDG_RUNTIME_DIR", folder.string()};
    ScopedEnv displayName{"DISPLAY", ":42"};
};

TEST_F(InstanceTest, TheFirstCopyTakesTheLockAndASecondFindsItRunning) {
    EXPECT_FALSE(AnotherCopyFindsOneRunning());
    EXPECT_FALSE(PreviousInstanceRunning(kModule));
    EXPECT_FALSE(fs::is_empty(folder)) << "the lock lives in the runtime folder";
    EXPECT_TRUE(AnotherCopyFindsOneRunning());
    EXPECT_FALSE(AnotherCopyFindsOneRunning(":43")) << "each display has a copy of its own";
}

TEST_F(InstanceTest, ReleasingTheLockLetsTheNextCopyRun) {
    ASSERT_FALSE(PreviousInstanceRunning(kModule));
    ReleaseInstance();
    EXPECT_FALSE(AnotherCopyFindsOneRunning());
}

TEST_F(InstanceTest, ACopyThatFindsAnotherRunningDoesNotTakeTheLock) {
    ASSERT_FALSE(PreviousInstanceRunning(kModule));
    ReleaseInstance();
    const std::string lockFile = fs::directory_iterator(folder)->path().string();
    const int other = open(lockFile.c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);

    EXPECT_TRUE(PreviousInstanceRunning(kModule));

    close(other);
    EXPECT_FALSE(PreviousInstanceRunning(kModule)) << "it did not keep a descriptor that blocks the next try";
    EXPECT_TRUE(AnotherCopyFindsOneRunning());
}

}  // namespace

TEST_F(InstanceTest, WithoutARuntimeFolderTheLockGoesToTheWindowsDirectoryMadeIfMissing) {
    ScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    ScopedEnv windir("WINDIR", (folder / "not" / "there" / "yet").string());
    EXPECT_FALSE(PreviousInstanceRunning(kModule));
    EXPECT_TRUE(AnotherCopyFindsOneRunning());
    EXPECT_TRUE(fs::exists(folder / "not" / "there" / "yet" / "VORLANTA-:42.lock"));
}
