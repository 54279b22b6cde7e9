/*
 * Creates a uniquely named folder under the system temp directory and removes it, with everything
 * inside, on destruction.
 */
#include "TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorlanta-e2e-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a folder like " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    // Errors are swallowed so the destructor never throws.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
