// The Windows form of the settings file's reads and saves, on Wine's file system.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "support/Files.h"
#include "support/TempFolder.h"
#include "winapi/ProfileFile.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh temporary folder. ini_ is declared after folder_ because it is
// initialised from the folder's path.
class ProfileFileWin32Test : public ::testing::Test {
protected:
    // Saves `content` whatever the file held before. The result is empty on success and holds the
    // failure otherwise, so ASSERT_FALSE means the save worked and EXPECT_TRUE means it failed.
    std::optional<FileFailure> Save(const std::string& content) {
        return UpdateProfileFile(ini_.string(), [&](std::string_view) { return content; });
    }
    // True when the folder holds nothing but the settings file, or nothing at all; a temporary
    // file such as a leftover .save fails the check.
    bool NothingLeftBeside() const {
        for (const auto& entry : fs::directory_iterator(folder_.path())) {
            if (entry.path() != ini_) return false;
        }
        return true;
    }

    TempFolder folder_{"profile-win32"};
    fs::path ini_ = folder_.path() / "Vorlanta.INI";
};

TEST_F(ProfileFileWin32Test, AMissingFileReadsAsMissingAndASaveMakesIt) {
    EXPECT_EQ(ReadProfileFile(ini_.string()).state, FileState::Missing);
    ASSERT_FALSE(Save("[Config]\r\nSpeed=4\r\n"));
    const FileContent read = ReadProfileFile(ini_.string());
    EXPECT_EQ(read.state, FileState::Present);
    EXPECT_EQ(read.bytes, "[Config]\r\nSpeed=4\r\n");
    EXPECT_TRUE(NothingLeftBeside());
}

TEST_F(ProfileFileWin32Test, ASaveEditsWhatWasThereAndReplacesIt) {
    WriteFile(ini_, "[Other]\nA=1\n");
    std::string seen;
    // The update receives the file's current bytes and returns the whole new content, so appending
    // keeps the older section.
    ASSERT_FALSE(UpdateProfileFile(ini_.string(), [&](std::string_view old) {
        seen = old;
        return std::string(old) + "[Config]\nSpeed=7\n";
    }));
    EXPECT_EQ(seen, "[Other]\nA=1\n");
    EXPECT_EQ(ReadFile(ini_), "[Other]\nA=1\n[Config]\nSpeed=7\n");
    EXPECT_TRUE(NothingLeftBeside());
}

TEST_F(ProfileFileWin32Test, WhatADeadSaveLeftIsTakenOver) {
    WriteFile(ini_, "old");
    // A .save file beside the settings file stands for a save that stopped partway. The next save
    // must overwrite the settings file and remove the .save file.
    WriteFile(ini_.string() + ".save", "half");
    ASSERT_FALSE(Save("new"));
    EXPECT_EQ(ReadFile(ini_), "new");
    EXPECT_TRUE(NothingLeftBeside());
}

TEST_F(ProfileFileWin32Test, AFolderIsNeitherReadNorWritten) {
    // A folder at the settings file's path is reported as unusable on read, and a save fails
    // without replacing it.
    fs::create_directory(ini_);
    EXPECT_EQ(ReadProfileFile(ini_.string()).state, FileState::Unusable);
    EXPECT_TRUE(Save("x"));
    EXPECT_TRUE(fs::is_directory(ini_));
}

TEST_F(ProfileFileWin32Test, AFileOverTheLimitIsNeitherReadNorWritten) {
    // One byte over profileSizeLimit. An existing file this large is left untouched, and a save of
    // content this large fails without making a file.
    const std::string large(profileSizeLimit + 1, 'x');
    WriteFile(ini_, large);
    EXPECT_EQ(ReadProfileFile(ini_.string()).state, FileState::Unusable);
    EXPECT_TRUE(Save("small"));
    EXPECT_EQ(ReadFile(ini_), large);
    fs::remove(ini_);
    EXPECT_TRUE(Save(large));
    EXPECT_FALSE(fs::exists(ini_));
}

TEST_F(ProfileFileWin32Test, AReadOnlyFileFailsTheSaveAndStaysAsItWas) {
    WriteFile(ini_, "kept");
    // The read-only attribute is cleared again before the file is read back, so the file is normal
    // when the test ends.
    ASSERT_TRUE(SetFileAttributesW(ini_.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(Save("lost"));
    SetFileAttributesW(ini_.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadFile(ini_), "kept");
    EXPECT_TRUE(NothingLeftBeside());
}

TEST_F(ProfileFileWin32Test, ASaveInAMissingFolderFailsAndMakesNothing) {
    const fs::path elsewhere = folder_.path() / "missing" / "Vorlanta.INI";
    // A save does not create missing parent folders.
    EXPECT_TRUE(UpdateProfileFile(elsewhere.string(), [](std::string_view) { return std::string("x"); }));
    EXPECT_FALSE(fs::exists(folder_.path() / "missing"));
}

}  // namespace
