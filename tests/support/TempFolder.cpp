#include "support/TempFolder.h"

#include <stdlib.h>
#ifdef _WIN32
#include <process.h>
#endif

#include <stdexcept>
#include <system_error>

#ifdef _WIN32
// The user's own temporary folder is closed to other users already; the
// process's id and a count make the name one that no other test holds.
TempFolder::TempFolder(const std::string& purpose) {
    static int count = 0;
    for (;;) {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() /
            ("vorlanta-" + purpose + "-" + std::to_string(_getpid()) + "-" + std::to_string(++count));
        if (std::filesystem::create_directory(path)) {
            path_ = path;
            return;
        }
    }
}
#else
TempFolder::TempFolder(const std::string& purpose) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("vorlanta-" + purpose + "-XXXXXX")).string();
    // mkdtemp makes the folder, readable by its owner only, under a name no other process holds.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + pattern);
    path_ = pattern;
}
#endif

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
