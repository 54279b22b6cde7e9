// A second start while the program runs, in either mode, ends at once and
// changes nothing on the screen.
#include "E2EFixture.h"
#include "MapWatch.h"

namespace {

struct SecondStart {
    const char* name;
    std::vector<std::string> first;
    std::vector<std::string> second;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SecondStart& c, std::ostream* out) { *out << c.name; }

class SecondCopyE2ETest : public E2EFixture, public ::testing::WithParamInterface<SecondStart> {
protected:
    bool firstIsSaver() const { return !GetParam().first.empty(); }
    std::optional<TopLevel> firstWindow() const { return firstIsSaver() ? fullScreenWindow() : dialog(); }
};

TEST_P(SecondCopyE2ETest, EndsWithZeroShowingNothingAndLeavesTheFirstAlone) {
    Process& first = start(GetParam().first);
    ASSERT_NO_FATAL_FAILURE(firstIsSaver() ? awaitSaver() : awaitDialog());
    const Window shown = firstWindow()->id;

    MapWatch watch;
    Process& second = start(GetParam().second);
    EXPECT_EQ(second.waitFor(patience), 0) << second.stderrText();
    EXPECT_EQ(watch.mapped(), std::vector<Window>{}) << "the second copy showed a window";
    EXPECT_TRUE(first.keepsRunningFor(settle));
    ASSERT_TRUE(firstWindow());
    EXPECT_EQ(firstWindow()->id, shown);
}

INSTANTIATE_TEST_SUITE_P(Modes, SecondCopyE2ETest,
                         ::testing::Values(SecondStart{"SaverWhileTheDialogIsOpen", {}, {"/S"}},
                                           SecondStart{"DialogWhileTheSaverRuns", {"/S"}, {}},
                                           SecondStart{"SaverWhileTheSaverRuns", {"/S"}, {"/s"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
