// The program's settings folder moved into a test's own folder for the life of
// an object. $WINDIR names that folder on POSIX; on Windows the program keeps
// its settings in $APPDATA\Vorlanta, so $APPDATA names the folder above.
#pragma once

#include <filesystem>

#include "support/ScopedEnv.h"

class ScopedSettingsFolder {
public:
    explicit ScopedSettingsFolder(const std::filesystem::path& home);

    // Where the program keeps Vorlanta.INI.
    const std::filesystem::path& path() const { return folder_; }

private:
    std::filesystem::path folder_;
    ScopedEnv variable_;
};
