// Where the settings file is on Windows, and the file that older copies left
// in the system's Windows directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/Files.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "winapi/Profile.h"
#include "winapi/WindowsDirectory.h"

namespace fs = std::filesystem;

namespace {

// Points APPDATA at a fresh temporary folder for each test. The destructor removes the settings
// file from the system's Windows directory, which lies outside that folder.
class ProfileWin32Test : public ::testing::Test {
protected:
    ~ProfileWin32Test() override { fs::remove(legacy_); }

    // Reads Speed from the Config section and gives "none" when the file or the key is missing.
    // The buffer holds up to 15 characters plus the terminator.
    std::string Speed() {
        char buffer[16] = {};
        GetPrivateProfileString("Config", "Speed", "none", buffer, sizeof buffer, "Vorlanta.INI");
        return buffer;
    }

    TempFolder appData_{"appdata"};
    ScopedEnv variable_{"APPDATA", appData_.path().string()};
    fs::path legacy_ = fs::path(SystemWindowsDirectory()) / "Vorlanta.INI";
};

TEST_F(ProfileWin32Test, TheFileIsInTheUsersApplicationDataAndItsFolderIsMadeOnTheFirstSave) {
    // Here GetWindowsDirectory names the settings folder under APPDATA, while
    // SystemWindowsDirectory names the system's directory.
    EXPECT_EQ(fs::path(GetWindowsDirectory()), appData_.path() / "Vorlanta");
    EXPECT_EQ(Speed(), "none");
    ASSERT_NE(WritePrivateProfileString("Config", "Speed", "3", "Vorlanta.INI"), 0);
    EXPECT_EQ(ReadFile(appData_.path() / "Vorlanta" / "Vorlanta.INI"), "[Config]\nSpeed=3\n");
    EXPECT_EQ(Speed(), "3");
}

TEST_F(ProfileWin32Test, AnOlderCopysFileInTheWindowsDirectoryIsReadUntilTheFirstSave) {
    ASSERT_FALSE(SystemWindowsDirectory().empty());
    WriteFile(legacy_, "[Config]\r\nSpeed=4\r\n");
    EXPECT_EQ(Speed(), "4");
    // After this save, reads come from the new file under APPDATA, while the older file keeps its
    // content.
    ASSERT_NE(WritePrivateProfileString("Config", "Speed", "6", "Vorlanta.INI"), 0);
    EXPECT_EQ(Speed(), "6");
    EXPECT_EQ(ReadFile(legacy_), "[Config]\r\nSpeed=4\r\n") << "the older file is left as it was";
}

}  // namespace
