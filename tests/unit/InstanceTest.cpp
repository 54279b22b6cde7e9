#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "support/LockSquatter.h"
#include "support/Process.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "winapi/Instance.h"
#include "winapi/ProgramName.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kModule = "VORLANTA";

std::size_t ThreadCount() {
    const fs::directory_iterator tasks("/proc/self/task");
    return static_cast<std::size_t>(std::distance(fs::begin(tasks), fs::end(tasks)));
}

// A fork copies only the forking thread: a lock that another thread held at
// that moment (the answering thread's, or the sanitizer's allocator's) stays
// held in the child for ever. So a test forks only while this process has no
// other thread, which is while it holds no lock; a later copy that must meet
// this process's lock runs as a program of its own (LaterCopy).
pid_t ForkAlone() {
    const std::size_t threads = ThreadCount();
    if (threads == 1) return fork();
    ADD_FAILURE() << "a fork with " << threads - 1 << " other threads running could leave the child stuck";
    return -1;
}

// The exit code of a child process that runs `body`.
int InChild(const std::function<int()>& body) {
    const pid_t child = ForkAlone();
    if (child < 0) return -1;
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

    // What a later copy of the program, started now, made of `copies` questions
    // on `display`, each asked with at most `descriptors` open descriptors when given.
    struct LaterCopy {
        int exitCode;  // 1: each found one running, 0: none did, 2: some did
        std::string errors;
    };
    LaterCopy laterCopy(const std::string& display, int copies = 1, std::optional<int> descriptors = {}) {
        std::vector<std::string> argv{VORLANTA_LATER_COPY, kModule, display, std::to_string(copies)};
        if (descriptors) argv.push_back(std::to_string(*descriptors));
        Process copy(argv, {}, (logs.path() / "later-copy.txt").string());
        const std::optional<int> exitCode = copy.waitFor(std::chrono::seconds(60));
        EXPECT_TRUE(exitCode) << "the later copy did not end";
        return {exitCode.value_or(-1), copy.stderrText()};
    }

    // A second copy of the program, started now on `display`: whether it finds one running.
    bool AnotherCopyFindsOneRunning(const std::string& display) { return laterCopy(display).exitCode == 1; }

    // Displays of this test's own, so that tests running side by side never meet.
    std::string display(const std::string& name) const { return name + " in " + folder.string(); }

    TempFolder temp{"instance"};
    fs::path folder = temp.path();
    TempFolder logs{"instance-logs"};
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
    const pid_t holder = ForkAlone();
    ASSERT_GE(holder, 0);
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
    // No descriptor is left beyond standard input, output and error.
    const LaterCopy copy = laterCopy(display("one"), 1, 3);
    EXPECT_EQ(copy.exitCode, 0) << "a copy that cannot take the lock must still run";
    EXPECT_EQ(copy.errors, "vorlanta: cannot make sure that only one copy runs: Too many open files\n");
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
    const LaterCopy copy = laterCopy(display("one"));
    EXPECT_EQ(copy.exitCode, GetParam().countsAsACopy ? 1 : 0);
    std::string message = GetParam().message;
    if (const std::size_t mark = message.find('#'); mark != std::string::npos)
        message.replace(mark, 1, std::to_string(kNobody));
    EXPECT_EQ(copy.errors, message);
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
    EXPECT_EQ(laterCopy(display("one"), SOMAXCONN + 16).exitCode, 1);
}
}  // namespace
