/*
 * Reads and writes whole files in binary mode, so bytes pass through unchanged, and places a copy
 * of a file that any user may read in a chosen folder.
 */
#include "support/Files.h"

#include <fstream>
#include <iterator>

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::filesystem::path ReadableCopy(const std::filesystem::path& file, const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    const fs::path copy = folder / file.filename();
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    // Only read bits are set, replacing the copied mode, so the copy ends up writable by no one
    // and executable by no one.
    fs::permissions(copy, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    return copy;
}
