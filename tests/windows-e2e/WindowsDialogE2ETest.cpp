// vorlanta.scr /c, /c:HWND's kin and no argument under Wine: the settings
// dialog appears, its keys store the speed in %APPDATA%\Vorlanta\Vorlanta.INI
// only on OK, and a file that cannot be written gives the error box.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <fstream>

#include "WineE2EFixture.h"
#include "support/DialogKeys.h"

namespace {

class WindowsDialogE2ETest : public WineE2EFixture {
protected:
    // Away from where the dialog appears, so that keys reach it only through
    // the focus the program gives it, not by following the pointer.
    WindowsDialogE2ETest() { probe.movePointer(5, 5); }
};

struct DialogCommand {
    const char* name;
    std::vector<std::string> arguments;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DialogCommand& c, std::ostream* out) { *out << c.name; }

class WindowsDialogCommandTest : public WindowsDialogE2ETest, public ::testing::WithParamInterface<DialogCommand> {};

TEST_P(WindowsDialogCommandTest, ShowsTheDialogWhichEscOnCancelEndsWithZero) {
    Process& program = start(GetParam().arguments);
    ASSERT_NO_FATAL_FAILURE(awaitDialog());
    tap(XK_Tab);
    tap(XK_Tab);
    tap(XK_Escape);
    EXPECT_EQ(program.waitFor(patience), 0) << program.stderrText();
    EXPECT_EQ(settingsFile(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, WindowsDialogCommandTest,
                         ::testing::Values(DialogCommand{"Configure", {"/c"}}, DialogCommand{"DashCapital", {"-C"}},
                                           DialogCommand{"NoArgument", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

class WindowsDialogKeysTest : public WindowsDialogE2ETest, public ::testing::WithParamInterface<DialogKeys> {};

TEST_P(WindowsDialogKeysTest, EndsWithZeroAndStoresOnlyOnOk) {
    Process& program = start({"/c"});
    ASSERT_NO_FATAL_FAILURE(awaitDialog());
    for (const std::string& key : GetParam().keys) tap(XStringToKeysym(key.c_str()));
    EXPECT_EQ(program.waitFor(patience), 0) << program.stderrText();
    EXPECT_EQ(settingsFile(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Keys, WindowsDialogKeysTest, ::testing::ValuesIn(dialogKeyCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A file where the settings folder should be: neither the folder nor the
// file in it can be made.
TEST_F(WindowsDialogE2ETest, ASettingsFileThatCannotBeWrittenGivesTheErrorBox) {
    std::filesystem::create_directories(settingsFolder().parent_path());
    std::ofstream(settingsFolder()) << "not a folder";
    Process& program = start({"/c"});
    ASSERT_NO_FATAL_FAILURE(awaitDialog());
    tap(XK_Tab);
    tap(XK_Return);
    // Captioned with the program's name, as on the other systems.
    EXPECT_TRUE(eventually([&] { return programWindow("vorlanta").has_value(); })) << "no error box";
    EXPECT_TRUE(programWindow("Vorlanta Settings").has_value()) << "the dialog closed";
    tap(XK_Return);
    EXPECT_TRUE(eventually([&] { return !programWindow("vorlanta"); })) << "the box stayed";
    // Back on OK, the focus goes on to Cancel.
    tap(XK_Tab);
    tap(XK_Return);
    EXPECT_EQ(program.waitFor(patience), 0) << program.stderrText();
    std::filesystem::remove(settingsFolder());
}

}  // namespace
