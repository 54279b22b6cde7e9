// The stored speed from start to end: read at creation in both modes, written by OK only.
#include <filesystem>
#include <ostream>

#include "ProgramFixture.h"
#include "forms/TApplication.h"
#include "saver/Scrn.h"
#include "settings/Cfg.h"
#include "support/ErrorBoxWatch.h"
#include "support/Files.h"
#include "winapi/Window.h"

namespace {

// Microseconds in a millisecond, the unit of the display's scheduled times.
constexpr std::uint64_t ms = 1000;

}  // namespace

// Each helper schedules its work at 10 ms of virtual time, once the form is up, and then runs the
// program to its end.
class SettingsScenario : public ProgramFixture {
protected:
    // Runs settings mode: reads the speed the dialog shows, then does `finish`.
    int runDialog(std::string& shown, void (*finish)()) {
        // `finish` is a plain function pointer, so the lambdas passed in can capture nothing.
        // `shown` is captured by reference, which holds because run returns only after the
        // callback.
        screen->at(10 * ms, [&shown, finish](display::HeadlessDisplay&) {
            shown = CfgFrm->spnSpeed->Text;
            finish();
        });
        // No arguments start settings mode.
        return run({});
    }
    // Runs saver mode and gives the interval the saver ran at.
    int saverInterval() {
        // Stays -1 if the saver never reached the callback.
        int interval = -1;
        screen->at(10 * ms, [&interval](display::HeadlessDisplay& s) {
            interval = ScrnFrm->tmrTick->Interval();
            s.pressKey('Q');
        });
        EXPECT_EQ(run({"/S"}), 0);
        return interval;
    }
};

// Without a file the dialog shows the default 10, and Cancel creates no file.
TEST_F(SettingsScenario, WithoutAFileTheDialogShowsTenAndNothingIsCreated) {
    std::string shown;
    EXPECT_EQ(runDialog(shown, [] { CfgFrm->btnCancel->Click(); }), 0);
    EXPECT_EQ(shown, "10");
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

TEST_F(SettingsScenario, WithoutAFileTheSaverRunsAtTen) {
    EXPECT_EQ(saverInterval(), 1);
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}

// OK rewrites only the Speed value. The comment line, the other section, the unknown key and the
// CRLF line ends all stay as they were.
TEST_F(SettingsScenario, OkStoresTheSpeedAndKeepsTheRestOfTheFile) {
    WriteFile(settingsFile(), "; mine\r\n[Other]\r\nKey=value\r\n[Config]\r\nSpeed=3\r\nColour=blue\r\n");
    std::string shown;
    EXPECT_EQ(runDialog(shown,
                        [] {
                            CfgFrm->spnSpeed->SetValue(7);
                            CfgFrm->btnOK->Click();
                        }),
              0);
    EXPECT_EQ(shown, "3");
    EXPECT_EQ(ReadFile(settingsFile()), "; mine\r\n[Other]\r\nKey=value\r\n[Config]\r\nSpeed=7\r\nColour=blue\r\n");
}

struct StoredCase {
    const char* text;
    int interval;
};
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.text; }

class StoredSpeed : public SettingsScenario, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSpeed, IsUsedByTheSaverClamped) {
    WriteFile(settingsFile(), std::string("[Config]\nSpeed=") + GetParam().text + "\n");
    EXPECT_EQ(saverInterval(), GetParam().interval);
}

// The expected intervals fit 1 + (10 - speed) * 90: speed 7 gives 271 and speed 1 gives 811. 25 is
// clamped to 10, and 0 and -5 are clamped to 1. "0x5" is read as speed 5 (451), and "abc" falls
// back to the default 10 (interval 1).
INSTANTIATE_TEST_SUITE_P(Texts, StoredSpeed,
                         ::testing::Values(StoredCase{"7", 271}, StoredCase{"25", 1}, StoredCase{"0", 811},
                                           StoredCase{"-5", 811}, StoredCase{"0x5", 451}, StoredCase{"abc", 1}));

// A settings file in the folder of the executable is not the program's, however
// the program was started: named by its full path from elsewhere, or from its
// own folder by a relative name.
struct BesideCase {
    const char* name;
    bool startInProgramFolder;
};
void PrintTo(const BesideCase& c, std::ostream* os) { *os << c.name; }

class FileBesideTheProgram : public SettingsScenario, public ::testing::WithParamInterface<BesideCase> {};

// A file beside the program with Speed=2 must leave the dialog at the default 10 either way.
TEST_P(FileBesideTheProgram, IsIgnored) {
    WriteFile(programFolder() / "Vorlanta.INI", "[Config]\nSpeed=2\n");
    const std::filesystem::path workingFolder = std::filesystem::current_path();
    if (GetParam().startInProgramFolder) {
        // Starts the program from its own folder by a relative name. The working folder is put
        // back right after the run so later tests run where they began.
        std::filesystem::current_path(programFolder());
        program = "./vorlanta";
    }
    std::string shown;
    const int exitCode = runDialog(shown, [] { CfgFrm->btnCancel->Click(); });
    std::filesystem::current_path(workingFolder);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(shown, "10");
}

INSTANTIATE_TEST_SUITE_P(Starts, FileBesideTheProgram,
                         ::testing::Values(BesideCase{"FullPathFromElsewhere", false},
                                           BesideCase{"RelativeNameInItsFolder", true}),
                         [](const ::testing::TestParamInfo<BesideCase>& info) { return info.param.name; });

TEST_F(SettingsScenario, AFailedSaveShowsTheErrorAndTheDialogStaysOpen) {
    // A folder with the settings file's name makes the first save fail.
    std::filesystem::create_directory(settingsFile());  // a folder where the file should be
    bool stayedOpen = false;
    // With the default delay the watch presses Enter on the box about 1 ms after it shows, well
    // before the 20 ms check.
    ErrorBoxWatch errorBoxes(*screen);
    screen->at(10 * ms, [](display::HeadlessDisplay&) {
        CfgFrm->spnSpeed->SetValue(4);
        CfgFrm->btnOK->Click();
    });
    // The dialog is still up with the typed 4. Once the blocking folder is removed, OK succeeds
    // and writes a new file with LF line ends.
    screen->at(20 * ms, [&](display::HeadlessDisplay&) {
        stayedOpen = CfgFrm->Visible() && !Application->Terminated();
        ASSERT_EQ(errorBoxes.boxes().size(), 1u);
        EXPECT_EQ(errorBoxes.boxes()[0].caption, "vorlanta");
        EXPECT_EQ(errorBoxes.boxes()[0].text, "Unable to write to Vorlanta.INI.");
        EXPECT_EQ(CfgFrm->spnSpeed->Text, "4");
        std::filesystem::remove(settingsFile());
        CfgFrm->btnOK->Click();
    });
    EXPECT_EQ(run({}), 0);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(ReadFile(settingsFile()), "[Config]\nSpeed=4\n");
}

TEST_F(SettingsScenario, CancelCloseAndPreviewWriteNothing) {
    // A known pointer position before the preview starts.
    screen->movePointer({10, 10});
    screen->at(10 * ms, [](display::HeadlessDisplay&) {
        CfgFrm->spnSpeed->SetValue(2);
        // Preview at speed 2 runs until the Q at 100 ms, and the close request at 200 ms then ends
        // the dialog. None of the three may create the file.
        CfgFrm->btnTest->Click();
    });
    screen->at(100 * ms, [](display::HeadlessDisplay& s) { s.pressKey('Q'); });
    screen->at(200 * ms, [](display::HeadlessDisplay& s) {
        // A close request sent to the dialog's surface, as the display reports a window's close.
        display::Event close;
        close.type = display::Event::Type::CloseRequest;
        close.window = GetWindowSurface(CfgFrm->Handle());
        s.deliver(close);
    });
    EXPECT_EQ(run({}), 0);
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}
