// SIGTERM, SIGINT and SIGHUP end the program normally in both modes, a saver
// ended that way gives the pointer and keyboard back, and the program then
// ends by the signal, as a shell or a host saver expects.
#include <X11/Xproto.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>

#include "E2EFixture.h"
#include "RequestRecorder.h"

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

// The cursor defined on a window by a ChangeWindowAttributes request that sets
// the cursor alone; nothing for any other request.
std::optional<std::uint32_t> cursorSetBy(const RequestRecorder::Request& request) {
    if (request.size() < 16 || request[0] != X_ChangeWindowAttributes) return std::nullopt;
    std::uint32_t mask = 0;
    std::uint32_t cursor = 0;
    std::memcpy(&mask, &request[8], 4);
    std::memcpy(&cursor, &request[12], 4);
    if (mask != CWCursor) return std::nullopt;
    return cursor;
}

// What the server heard from the saver between the signal and its end: the
// pointer shown again and both grabs released, before it ended by the signal.
// Without the orderly end the server would only clean up after a dead client.
TEST_F(SignalE2ETest, SaverGivesThePointerAndInputBackBeforeEndingBySigterm) {
    RequestRecorder recorder;
    Process& saver = start({"/S"});
    ASSERT_NO_FATAL_FAILURE(awaitSaver());
    const Window window = fullScreenWindow()->id;
    const std::size_t before = recorder.sentBy(window);
    saver.signal(SIGTERM);
    EXPECT_EQ(saver.waitFor(patience), 128 + SIGTERM) << saver.stderrText();
    ASSERT_TRUE(eventually([&] { return recorder.ended(window); }));

    std::set<int> sent;
    bool cursorShown = false;
    for (const auto& request : recorder.requestsOf(window, before)) {
        sent.insert(request[0]);
        cursorShown = cursorShown || cursorSetBy(request) == std::uint32_t{None};
    }
    EXPECT_TRUE(sent.contains(X_UngrabPointer));
    EXPECT_TRUE(sent.contains(X_UngrabKeyboard));
    EXPECT_TRUE(cursorShown) << "the saver's windows kept the hidden pointer";
}

}  // namespace
