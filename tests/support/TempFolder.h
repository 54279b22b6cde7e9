// A new, empty folder of the test's own under the system's temporary folder,
// removed with everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string>

class TempFolder {
public:
    // The folder's name starts with "vorlanta-" and `purpose`, so that one
    // left behind by a crashed test says where it came from.
    explicit TempFolder(const std::string& purpose);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
