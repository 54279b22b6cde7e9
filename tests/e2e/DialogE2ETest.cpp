// Settings mode of the real executable: where the dialog appears, and the
// keyboard ways out of it with and without storing the speed.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "E2EFixture.h"
#include "support/DialogKeys.h"

namespace {

class DialogE2ETest : public E2EFixture {
protected:
    // Away from where the dialog appears, so that keys reach it only through
    // the focus the program gives it, not by following the pointer.
    DialogE2ETest() { probe.movePointer(5, 5); }
};

TEST_F(DialogE2ETest, AppearsInTheMiddleOfTheScreenWithItsCaption) {
    start({});
    ASSERT_NO_FATAL_FAILURE(awaitDialog());
    const display::Size screen = screenSize();
    EXPECT_EQ(dialog()->bounds, (display::Rect{(screen.width - 216) / 2, (screen.height - 95) / 2, 216, 95}));
}

TEST_F(DialogE2ETest, EnterAndEscInTheSpeedBoxDoNothing) {
    Process& program = start({});
    ASSERT_NO_FATAL_FAILURE(awaitDialog());
    tap(XK_Escape);
    tap(XK_Return);
    EXPECT_TRUE(program.keepsRunningFor(settle)) << "a key in the speed box ended the dialog";
    tap(XK_Tab);
    tap(XK_Escape);
    EXPECT_EQ(program.waitFor(patience), 0) << program.stderrText();
    EXPECT_EQ(settingsFile(), std::nullopt);
}

class DialogWayOutTest : public DialogE2ETest, public ::testing::WithParamInterface<DialogKeys> {};

TEST_P(DialogWayOutTest, EndsWithZeroAndStoresOnlyOnOk) {
    Process& program = start({});
    ASSERT_NO_FATAL_FAILURE(awaitDialog());
    for (const std::string& key : GetParam().keys) tap(XStringToKeysym(key.c_str()));
    EXPECT_EQ(program.waitFor(patience), 0) << program.stderrText();
    EXPECT_EQ(settingsFile(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogWayOutTest, ::testing::ValuesIn(dialogKeyCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
