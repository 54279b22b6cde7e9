// The files behind the profile service: a bounded read, and a write that
// leaves either the old file or the new one. Both find the file through
// symbolic links only where they can be trusted (see TrustedPath.h) and use
// regular files only.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Larger files are refused: a settings file is a few lines, and a huge or
// endless one must cost neither time nor memory.
constexpr std::size_t profileSizeLimit = std::size_t{1} << 20;

// Why a file was not read or written: an errno value, or what the program
// refused to do in words of its own.
struct FileFailure {
    int error = 0;
    const char* refusal = nullptr;

    std::string Reason() const;
};

enum class FileState { Missing, Present, Unusable };

struct FileContent {
    FileState state = FileState::Unusable;
    std::string bytes;
};

// A termination signal ends the read at once, and the file counts as Unusable.
FileContent ReadProfileFile(const std::string& path);

// Sets the file to what `edit` makes of its bytes (of none when it is missing).
// A file with one name is replaced through a temporary file beside it that
// keeps its owner, group and mode; one with several names (hard links), or
// whose owner only an in-place write keeps, is rewritten in place. On failure
// the file is as it was.
std::optional<FileFailure> UpdateProfileFile(const std::string& path,
                                             const std::function<std::string(std::string_view)>& edit);
