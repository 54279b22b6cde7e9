// The files behind the profile service: reading one whole and replacing one
// so that a reader never sees it half written.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

enum class FileState { Missing, Present, Unusable };

struct FileContent {
    FileState state = FileState::Unusable;
    std::string bytes;
    mode_t mode = 0;
};

// The file a symbolic link finally points at, which need not exist yet:
// replacing the link itself would turn it into a plain file.
std::optional<std::string> FinalTarget(std::string path);

// A regular file's bytes; anything else is Unusable.
FileContent ReadProfileFile(const std::string& path);

// The mode of a file the program creates: rw-r--r-- under the umask.
mode_t NewFileMode();

// Readers see either the old file or the new one, never a half-written one,
// and a failed write leaves the old file as it was.
bool ReplaceAtomically(const std::string& path, std::string_view content, mode_t mode);
