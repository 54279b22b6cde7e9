// Whole files as bytes, for tests that prepare or check a file.
#pragma once

#include <filesystem>
#include <string>

// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// Replaces the file with exactly these bytes, creating it if needed.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
// A copy of `file` in `folder` that every user may read, replacing an earlier
// one: a program a test runs as another user cannot reach into the tester's
// tree, which may be private.
std::filesystem::path ReadableCopy(const std::filesystem::path& file, const std::filesystem::path& folder);
