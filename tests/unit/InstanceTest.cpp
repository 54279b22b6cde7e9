#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "support/Files.h"
#include "support/LockSquatter.h"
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

// What standard error receives while `body` runs in a child process.
std::string StderrInChild(const std::filesystem::path& file, const std::function<int()>& body, int& exitCode) {
    exitCode = InChild([&] {
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        close(fd);
        return body();
    });
    return ReadFile(file);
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
    int runs = -1;
    const std::string errors = StderrInChild(
        folder / "stderr.txt",
        [&] {
            // No descriptor is left beyond standard input, output and error.
            const rlimit none{3, 3};
            setrlimit(RLIMIT_NOFILE, &none);
            return PreviousInstanceRunning(kModule, display("one")) ? 1 : 0;
        },
        runs);
    EXPECT_EQ(runs, 0) << "a copy that cannot take the lock must still run";
    EXPECT_EQ(errors, "vorlanta: cannot make sure that only one copy runs: Too many open files\n");
}

// A holder that has no descriptor left for a later copy's connection still
// lets the lock go at its end.
TEST_F(InstanceTest, TheLockGoesEvenWithNoDescriptorLeft) {
    const int released = InChild([&] {
        if (PreviousInstanceRunning(kModule, display("one"))) return 1;
        const rlimit none{3, 3};
        setrlimit(RLIMIT_NOFILE, &none);
        ReleaseInstance();
        return 0;
    });
    EXPECT_EQ(released, 0);
    EXPECT_FALSE(AnotherCopyFindsOneRunning(display("one")));
}

// Another program that took the lock's name first, as `user`, listening
// there as a copy does or not.
struct Squatter {
    const char* name;
    bool otherUser;
    bool listens;
    bool countsAsACopy;
    std::string message;  // '#' stands for the squatter's user id
};

void PrintTo(const Squatter& c, std::ostream* out) { *out << c.name; }

class SquattedLockTest : public InstanceTest, public ::testing::WithParamInterface<Squatter> {
protected:
    static constexpr uid_t kNobody = 65534;

    // Takes the name the lock of this user on `identity` has.
    void squat(const std::string& identity) {
        const std::string name = std::string(kModule) + "/" + std::to_string(getuid()) + "/" + identity;
        squatter.emplace(name, GetParam().otherUser ? kNobody : getuid(), GetParam().listens);
    }

    std::optional<LockSquatter> squatter;
};

// Only a copy of the same user keeps this one from running; a name taken by
// anybody else is named on standard error, and the program runs.
TEST_P(SquattedLockTest, OnlyAProgramOfTheSameUserThatAnswersCountsAsTheRunningCopy) {
    if (GetParam().otherUser && geteuid() != 0) GTEST_SKIP() << "needs root to run a program as another user";
    squat(display("one"));
    int running = -1;
    const std::string errors = StderrInChild(
        folder / "stderr.txt", [&] { return PreviousInstanceRunning(kModule, display("one")) ? 1 : 0; }, running);
    EXPECT_EQ(running, GetParam().countsAsACopy ? 1 : 0);
    std::string message = GetParam().message;
    if (const std::size_t mark = message.find('#'); mark != std::string::npos)
        message.replace(mark, 1, std::to_string(kNobody));
    EXPECT_EQ(errors, message);
}

INSTANTIATE_TEST_SUITE_P(
    Holders, SquattedLockTest,
    ::testing::Values(Squatter{"SameUserListening", false, true, true, ""},
                      Squatter{"OtherUserListening", true, true, false,
                               "vorlanta: the name that keeps this program to one copy is held by a program of user "
                               "#, not by a copy of this program; running all the same\n"},
                      Squatter{"OtherUserNotListening", true, false, false,
                               "vorlanta: the name that keeps this program to one copy is held by a program that "
                               "does not answer, not by a copy of this program; running all the same\n"},
                      Squatter{"SameUserNotListening", false, false, false,
                               "vorlanta: the name that keeps this program to one copy is held by a program that "
                               "does not answer, not by a copy of this program; running all the same\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every later copy asks the holder who it is; answered or not, the questions
// must never fill the holder's queue and so leave a later copy unanswered.
TEST_F(InstanceTest, ManyLaterCopiesAllFindTheFirstRunning) {
    ASSERT_FALSE(PreviousInstanceRunning(kModule, display("one")));
    const int copies = SOMAXCONN + 16;
    const int found = InChild([&] {
        int running = 0;
        for (int copy = 0; copy < copies; ++copy) running += PreviousInstanceRunning(kModule, display("one")) ? 1 : 0;
        return running == copies ? 0 : 1;
    });
    EXPECT_EQ(found, 0);
}
}  // namespace
