// The stored speed from start to end: read at creation in both modes, written by OK only.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ProgramFixture.h"
#include "forms/TApplication.h"
#include "saver/Scrn.h"
#include "settings/Cfg.h"
#include "winapi/Window.h"

namespace {

constexpr std::uint64_t ms = 1000;

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

class SettingsScenario : public ProgramFixture {
protected:
    // Runs settings mode: reads the speed the dialog shows, then does `finish`.
    int runDialog(std::string& shown, void (*finish)()) {
        screen->at(10 * ms, [&shown, finish](display::HeadlessDisplay&) {
            shown = CfgFrm->spnSpeed->Text;
            finish();
        });
        return run({});
    }
    // Runs saver mode and gives the interval the saver ran at.
    int saverInterval() {
        int interval = -1;
        screen->at(10 * ms, [&interval](display::HeadlessDisplay& s) {
            interval = ScrnFrm->tmrTick->Interval();
            s.pressKey('Q');
        });
        EXPECT_EQ(run({"/S"}), 0);
        return interval;
    }
};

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

TEST_F(SettingsScenario, OkStoresTheSpeedAndKeepsTheRestOfTheFile) {
    writeFile(settingsFile(), "; mine\r\n[Other]\r\nKey=value\r\n[Config]\r\nSpeed=3\r\nColour=blue\r\n");
    std::string shown;
    EXPECT_EQ(runDialog(shown,
                        [] {
                            CfgFrm->spnSpeed->SetValue(7);
                            CfgFrm->btnOK->Click();
                        }),
              0);
    EXPECT_EQ(shown, "3");
    EXPECT_EQ(readFile(settingsFile()), "; mine\r\n[Other]\r\nKey=value\r\n[Config]\r\nSpeed=7\r\nColour=blue\r\n");
}

TEST_F(SettingsScenario, StoredSpeedIsUsedByTheSaverClamped) {
    struct Case {
        const char* text;
        int interval;
    };
    for (Case c : {Case{"7", 271}, Case{"25", 1}, Case{"0", 811}, Case{"-5", 811}, Case{"0x5", 451}, Case{"abc", 1}}) {
        writeFile(settingsFile(), std::string("[Config]\nSpeed=") + c.text + "\n");
        EXPECT_EQ(saverInterval(), c.interval) << c.text;
        TearDown();
        SetUp();
    }
}

TEST_F(SettingsScenario, AFileBesideTheProgramIsIgnored) {
    const auto here = std::filesystem::current_path();
    writeFile(here / "Vorlanta.INI", "[Config]\nSpeed=2\n");
    std::string shown;
    EXPECT_EQ(runDialog(shown, [] { CfgFrm->btnCancel->Click(); }), 0);
    std::filesystem::remove(here / "Vorlanta.INI");
    EXPECT_EQ(shown, "10");
}

TEST_F(SettingsScenario, AFailedSaveShowsTheErrorAndTheDialogStaysOpen) {
    std::filesystem::create_directory(settingsFile());  // a folder where the file should be
    bool stayedOpen = false;
    screen->at(10 * ms, [](display::HeadlessDisplay&) {
        CfgFrm->spnSpeed->SetValue(4);
        CfgFrm->btnOK->Click();
    });
    screen->at(20 * ms, [&](display::HeadlessDisplay& s) {
        stayedOpen = CfgFrm->Visible() && !Application->Terminated();
        ASSERT_EQ(s.boxes().size(), 1u);
        EXPECT_EQ(s.boxes()[0].caption, "vorlanta");
        EXPECT_EQ(s.boxes()[0].text, "Unable to write to Vorlanta.INI.");
        EXPECT_EQ(CfgFrm->spnSpeed->Text, "4");
        std::filesystem::remove(settingsFile());
        CfgFrm->btnOK->Click();
    });
    EXPECT_EQ(run({}), 0);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(readFile(settingsFile()), "[Config]\nSpeed=4\n");
}

TEST_F(SettingsScenario, CancelCloseAndPreviewWriteNothing) {
    screen->movePointer({10, 10});
    screen->at(10 * ms, [](display::HeadlessDisplay&) {
        CfgFrm->spnSpeed->SetValue(2);
        CfgFrm->btnTest->Click();
    });
    screen->at(100 * ms, [](display::HeadlessDisplay& s) { s.pressKey('Q'); });
    screen->at(200 * ms, [](display::HeadlessDisplay& s) {
        display::Event close;
        close.type = display::Event::Type::CloseRequest;
        close.window = GetWindowSurface(CfgFrm->Handle());
        s.deliver(close);
    });
    EXPECT_EQ(run({}), 0);
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
}
