// The files behind the profile service: a bounded read, and a write that
// leaves either the old file or the new one. Both find the file through
// symbolic links only where they can be trusted (see TrustedPath.h), use
// regular files only, and leave alone a file of another user (not root) in a
// folder others can write: anyone could have put it there.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "winapi/FileFailure.h"

// Larger files are refused: a settings file is a few lines, and a huge or
// endless one must cost neither time nor memory.
constexpr std::size_t profileSizeLimit = std::size_t{1} << 20;

enum class FileState { Missing, Present, Unusable };

struct FileContent {
    FileState state = FileState::Unusable;
    std::string bytes;
};

// A termination signal ends the read at once, and the file counts as Unusable.
FileContent ReadProfileFile(const std::string& path);

// Sets the file to what `edit` makes of its bytes (of none when it is missing).
// A file with one name is replaced through a temporary file beside it that
// keeps its owner, group, mode and extended attributes (its ACL among them);
// one with several names (hard links), or whose owner or attributes only an
// in-place write keeps, is rewritten in place. A file that another program
// changed since it was read is read again and `edit` applied to the new
// bytes. A result over the size limit is not written. On failure the file is
// as it was.
std::optional<FileFailure> UpdateProfileFile(const std::string& path,
                                             const std::function<std::string(std::string_view)>& edit);
