// Whole files as bytes, for tests that prepare or check a file.
#pragma once

#include <filesystem>
#include <string>

// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// Replaces the file with exactly these bytes, creating it if needed.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
