#include "winapi/ProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

#include "winapi/FileDescriptor.h"
#include "winapi/FileRewrite.h"
#include "winapi/Signals.h"
#include "winapi/TrustedPath.h"

namespace {

constexpr std::size_t chunkSize = 64 * 1024;
constexpr const char* tooLarge = "larger than 1 MiB, which no settings file is";

std::optional<FileFailure> Refused(const FoundFile& file) {
    if (file.error == 0) {
        if (file.exists && file.strangersFile) return Refusal("owned by another user in a folder others can write");
        return std::nullopt;
    }
    if (file.untrustedLink) return Refusal("a symbolic link on the way could have been planted by another user");
    return Failure(file.error);
}

// Opens what FindTrusted found, without following a link that has taken its
// place since, hanging on a FIFO or taking a terminal; anything that is not
// a regular file, or not the file that was found, is refused.
UniqueFd OpenRegular(const FoundFile& file, int access, std::optional<FileFailure>& failure) {
    if (!S_ISREG(file.status.st_mode)) {
        failure = Refusal("not a regular file");
        return {};
    }
    UniqueFd fd(openat(file.folder.get(), file.name.c_str(), access | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!fd || fstat(fd.get(), &status) != 0) {
        failure = Failure(errno);
        return {};
    }
    if (!S_ISREG(status.st_mode) || status.st_dev != file.status.st_dev || status.st_ino != file.status.st_ino) {
        failure = Refusal("not a regular file");
        return {};
    }
    return fd;
}

// Keeps at most the limit in memory; past it the file is refused. Reads from
// the start whatever the descriptor's offset.
std::optional<FileFailure> ReadBounded(int fd, std::string& bytes) {
    struct stat status {};
    if (fstat(fd, &status) == 0 && static_cast<std::size_t>(status.st_size) > profileSizeLimit) {
        return Refusal(tooLarge);
    }
    bytes.clear();
    char chunk[chunkSize];
    for (;;) {
        if (TerminationSignalPending()) return Failure(EINTR);
        ssize_t count = pread(fd, chunk, std::min(sizeof chunk, profileSizeLimit + 1 - bytes.size()),
                              static_cast<off_t>(bytes.size()));
        if (count == 0) return std::nullopt;
        if (count < 0 && errno != EINTR) return Failure(errno);
        if (count > 0) bytes.append(chunk, static_cast<std::size_t>(count));
        if (bytes.size() > profileSizeLimit) return Refusal(tooLarge);
    }
}

// Whether the name still leads to the file that was read (or to none, when
// there was none), holding the same bytes: another program may have
// replaced it, written it or made it since.
bool StillAsRead(const FoundFile& file, int fd, std::string_view old) {
    struct stat now {};
    if (fstatat(file.folder.get(), file.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT && !file.exists;
    }
    if (!file.exists || now.st_dev != file.status.st_dev || now.st_ino != file.status.st_ino) return false;
    std::string bytes;
    return !ReadBounded(fd, bytes) && bytes == old;
}

// One read, edit and write. Empty when the file changed under it and the
// whole must be done again.
std::optional<std::optional<FileFailure>> TryUpdate(const std::string& path,
                                                    const std::function<std::string(std::string_view)>& edit) {
    FoundFile file = FindTrusted(path);
    if (std::optional<FileFailure> refused = Refused(file)) return refused;
    std::optional<FileFailure> failure;
    UniqueFd fd;
    std::string old;
    if (file.exists) {
        // Opening for writing is the check that the user may write the file:
        // a rename would replace a read-only file all the same.
        fd = OpenRegular(file, O_RDWR, failure);
        if (!fd) return failure;
        if ((failure = ReadBounded(fd.get(), old))) return failure;
    }
    const std::string content = edit(old);
    // The next start would refuse to read it.
    if (content.size() > profileSizeLimit) return Refusal("would grow larger than 1 MiB, which no settings file is");
    auto unchanged = [&] { return StillAsRead(file, fd.get(), old); };
    Replaced replaced = Replaced::AttributesNotKept;
    if (!file.exists || file.status.st_nlink == 1) {
        replaced = ReplaceAtomically(file, fd.get(), content, unchanged, failure);
    }
    if (replaced == Replaced::FileChanged) return std::nullopt;
    if (replaced != Replaced::AttributesNotKept) return failure;
    if (!unchanged()) return std::nullopt;
    return RewriteInPlace(fd.get(), old, content);
}

}  // namespace

FileContent ReadProfileFile(const std::string& path) {
    FoundFile file = FindTrusted(path);
    if (Refused(file)) return {};
    if (!file.exists) return {FileState::Missing, {}};
    std::optional<FileFailure> failure;
    UniqueFd fd = OpenRegular(file, O_RDONLY, failure);
    FileContent content;
    if (!fd || ReadBounded(fd.get(), content.bytes)) return {};
    content.state = FileState::Present;
    return content;
}

std::optional<FileFailure> UpdateProfileFile(const std::string& path,
                                             const std::function<std::string(std::string_view)>& edit) {
    return SaveUnlessChangedMeanwhile([&] { return TryUpdate(path, edit); });
}
