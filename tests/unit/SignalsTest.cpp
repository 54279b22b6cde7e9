#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "support/Eventually.h"
#include "winapi/Signals.h"

using namespace std::chrono_literals;

namespace {

// Each case runs in a child of its own, whose signal handling and end are its
// own to change.
struct EndCase {
    const char* name;
    std::vector<int> signals;  // raised in this order once the signals are watched
    bool limited;              // the end after a signal is limited in time
    bool endHangs;             // the orderly end never finishes
    int endedBy;               // the signal that ends the child; 0: it exits with code 0
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

// The child's exit codes other than 0 tell what went wrong in it.
constexpr int notRequested = 3;
constexpr int requestedTwice = 4;

[[noreturn]] void runChild(const EndCase& c) {
    WatchTerminationSignals();
    if (c.limited) LimitTheEndAfterASignal();
    for (int signal : c.signals) raise(signal);
    if (!c.signals.empty() && !TakeTerminationRequest()) _exit(notRequested);
    if (TakeTerminationRequest()) _exit(requestedTwice);
    if (c.endHangs) {
        for (;;) pause();
    }
    EndByTerminationSignal();
    _exit(0);
}

class TerminationEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(TerminationEndTest, EndsByTheFirstSignalAfterTheOrderlyEnd) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) runChild(GetParam());
    int status = 0;
    const bool ended = Eventually([&] { return waitpid(child, &status, WNOHANG) == child; }, 2s);
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the child still ran after two seconds";
    }
    if (GetParam().endedBy == 0) {
        ASSERT_TRUE(WIFEXITED(status)) << "ended by " << strsignal(WTERMSIG(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    } else {
        ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), GetParam().endedBy) << strsignal(WTERMSIG(status));
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationEndTest,
                         ::testing::Values(EndCase{"NoSignal", {}, true, false, 0},
                                           EndCase{"Term", {SIGTERM}, false, false, SIGTERM},
                                           EndCase{"Int", {SIGINT}, false, false, SIGINT},
                                           EndCase{"Hup", {SIGHUP}, false, false, SIGHUP},
                                           EndCase{"FirstOfTwo", {SIGHUP, SIGTERM}, false, false, SIGHUP},
                                           EndCase{"HungEndIsCutShort", {SIGTERM}, true, true, SIGTERM},
                                           EndCase{"HungEndOfHupIsCutShort", {SIGHUP}, true, true, SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
