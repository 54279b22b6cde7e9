// The two ways a save puts new bytes into an existing or missing file: by
// replacing it with a new file, or by rewriting it in place.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "winapi/FileFailure.h"
#include "winapi/TrustedPath.h"

enum class Replaced { Done, Failed, AttributesNotKept, FileChanged };

// Writes `content` to a temporary file beside `file`, of a name no one else
// can take first, gives it the old file's owner, group, mode and extended
// attributes (read from `oldFd`, an open descriptor of it when it exists),
// and renames it over the file, so readers see either the old file or the new
// one. First removes the temporary files of ours that a save cut short left.
// Just before the rename `unchanged` is asked whether the file is still the
// one that was read; when it is not, or when the old file's owner or
// attributes cannot be given to a new one, nothing is changed.
Replaced ReplaceAtomically(const FoundFile& file, int oldFd, std::string_view content,
                           const std::function<bool()>& unchanged, std::optional<FileFailure>& failure);

// Rewrites the file open as `fd`, now holding `old`, so that every name of it
// sees `content`. The room is made first; a write that fails all the same
// puts the old bytes back, so a failure leaves the file as it was.
std::optional<FileFailure> RewriteInPlace(int fd, std::string_view old, std::string_view content);
