// SIGTERM, SIGINT and SIGHUP end the program normally in both modes, a saver
// ended that way gives the pointer and keyboard back, and the program then
// ends by the signal, as a shell or a host saver expects.
#include <csignal>

#include "E2EFixture.h"

namespace {

struct Stop {
    const char* name;
    std::vector<std::string> arguments;
    int signal;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Stop& c, std::ostream* out) { *out << c.name; }

class SignalE2ETest : public E2EFixture, public ::testing::WithParamInterface<Stop> {};

TEST_P(SignalE2ETest, EndsByTheSignalAndReleasesTheInput) {
    const bool saver = !GetParam().arguments.empty();
    Process& program = start(GetParam().arguments);
    ASSERT_NO_FATAL_FAILURE(saver ? awaitSaver() : awaitDialog());
    program.signal(GetParam().signal);
    EXPECT_EQ(program.waitFor(patience), 128 + GetParam().signal) << program.stderrText();
    EXPECT_EQ(program.stderrText(), "");
    EXPECT_TRUE(eventually([&] { return inputIsFree(); })) << "the pointer or keyboard is still grabbed";
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalE2ETest,
                         ::testing::Values(Stop{"SaverOnSIGTERM", {"/S"}, SIGTERM},
                                           Stop{"DialogOnSIGTERM", {}, SIGTERM}, Stop{"SaverOnSIGINT", {"/S"}, SIGINT},
                                           Stop{"DialogOnSIGINT", {}, SIGINT}, Stop{"SaverOnSIGHUP", {"/S"}, SIGHUP},
                                           Stop{"DialogOnSIGHUP", {}, SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
