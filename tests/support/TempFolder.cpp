#include "support/TempFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

TempFolder::TempFolder(const std::string& purpose) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("vorlanta-" + purpose + "-XXXXXX")).string();
    // mkdtemp makes the folder, readable by its owner only, under a name no other process holds.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
