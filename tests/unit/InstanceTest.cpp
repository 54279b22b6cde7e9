#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "support/Files.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "winapi/Instance.h"
#include "winapi/ProgramName.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kModule = "VORLANTA";

// The exit code of a child process that runs `body`.
int InChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // The descriptor this process inherited is the first copy's lock, not its own.
        ReleaseInstance();
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class InstanceTest : public ::testing::Test {
protected:
    ~InstanceTest() override { ReleaseInstance(); }

    // A second copy of the program, started now on `display`: whether it finds one running.
    bool AnotherCopyFindsOneRunning(const std::string& display) {
        return InChild([&] { return PreviousInstanceRunning(kModule, display) ? 1 : 0; }) == 1;
    }

    // Displays of this test's own, so that tests running side by side never meet.
    std::string display(const std::string& name) const { return name + " in " + folder.string(); }

    TempFolder temp{"instance"};
    fs::path folder = temp.path();
    ScopedEnv runtimeDir{"XDG_RUNTIME_DIR", folder.string()};
    ScopedEnv windir{"WINDIR", folder.string()};
};

TEST_F(InstanceTest, TheFirstCopyTakesTheLockWithoutAFileAndASecondFindsItRunning) {
    EXPECT_FALSE(AnotherCopyFindsOneRunning(display("one")));
    EXPECT_FALSE(PreviousInstanceRunning(kModule, display("one")));
    EXPECT_TRUE(AnotherCopyFindsOneRunning(display("one")));
    EXPECT_FALSE(AnotherCopyFindsOneRunning(display("two"))) << "each display has a copy of its own";
    EXPECT_TRUE(fs::is_empty(folder)) << "the lock wrote a file";
}

TEST_F(InstanceTest, ReleasingTheLockLetsTheNextCopyRun) {
    ASSERT_FALSE(PreviousInstanceRunning(kModule, display("one")));
    ReleaseInstance();
    EXPECT_FALSE(AnotherCopyFindsOneRunning(display("one")));
}

TEST_F(InstanceTest, ACopyThatFindsAnotherRunningDoesNotKeepTheNameFromTheNext) {
    ASSERT_FALSE(PreviousInstanceRunning(kModule, display("one")));
    EXPECT_TRUE(AnotherCopyFindsOneRunning(display("one")));
    ReleaseInstance();
    EXPECT_FALSE(AnotherCopyFindsOneRunning(display("one")));
}

TEST_F(InstanceTest, TheLockGoesWithACopyThatIsKilled) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        ReleaseInstance();
        const char taken = PreviousInstanceRunning(kModule, display("one")) ? 'n' : 'y';
        [[maybe_unused]] auto written = write(ready[1], &taken, 1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char taken = 0;
    ASSERT_EQ(read(ready[0], &taken, 1), 1);
    close(ready[0]);
    EXPECT_EQ(taken, 'y');
    EXPECT_TRUE(AnotherCopyFindsOneRunning(display("one")));
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_FALSE(AnotherCopyFindsOneRunning(display("one")));
}

TEST_F(InstanceTest, LongDisplayIdentitiesStillTellDisplaysApart) {
    const std::string stem = display(std::string(300, 'w'));
    ASSERT_FALSE(PreviousInstanceRunning(kModule, stem + "-1"));
    EXPECT_TRUE(AnotherCopyFindsOneRunning(stem + "-1"));
    EXPECT_FALSE(AnotherCopyFindsOneRunning(stem + "-2"));
}

TEST_F(InstanceTest, ALockThatCannotBeTakenIsReportedOnceAndTheCopyRuns) {
    const fs::path errors = folder / "stderr.txt";
    const int runs = InChild([&] {
        SetProgramName("vorlanta");
        const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        close(fd);
        // No descriptor is left beyond standard input, output and error.
        const rlimit none{3, 3};
        setrlimit(RLIMIT_NOFILE, &none);
        return PreviousInstanceRunning(kModule, display("one")) ? 1 : 0;
    });
    EXPECT_EQ(runs, 0) << "a copy that cannot take the lock must still run";
    EXPECT_EQ(ReadFile(errors), "vorlanta: cannot make sure that only one copy runs: Too many open files\n");
}

}  // namespace
