#include "winapi/ProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <string_view>

#include "winapi/FileDescriptor.h"
#include "winapi/Signals.h"
#include "winapi/TrustedPath.h"

namespace {

constexpr std::size_t chunkSize = 64 * 1024;

// The name of a save's temporary file beside the file. It is always the same,
// so a save that died at any step leaves nothing that the next one does not
// remove first.
std::string TemporaryName(const std::string& name) { return name + ".new"; }

FileFailure Failure(int error) { return {error, nullptr}; }
FileFailure Refusal(const char* what) { return {0, what}; }

std::optional<FileFailure> Refused(const FoundFile& file) {
    if (file.error == 0) return std::nullopt;
    if (file.untrustedLink) return Refusal("a symbolic link on the way could have been planted by another user");
    return Failure(file.error);
}

// Opens what FindTrusted found, without following a link that has taken its
// place since, hanging on a FIFO or taking a terminal; anything that is not
// a regular file is refused.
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
    if (!S_ISREG(status.st_mode)) {
        failure = Refusal("not a regular file");
        return {};
    }
    return fd;
}

// Keeps at most the limit in memory; past it the file is refused.
std::optional<FileFailure> ReadBounded(int fd, std::string& bytes) {
    constexpr const char* tooLarge = "larger than 1 MiB, which no settings file is";
    struct stat status {};
    if (fstat(fd, &status) == 0 && static_cast<std::size_t>(status.st_size) > profileSizeLimit) {
        return Refusal(tooLarge);
    }
    char chunk[chunkSize];
    for (;;) {
        if (TerminationSignalPending()) return Failure(EINTR);
        ssize_t count = read(fd, chunk, std::min(sizeof chunk, profileSizeLimit + 1 - bytes.size()));
        if (count == 0) return std::nullopt;
        if (count < 0 && errno != EINTR) return Failure(errno);
        if (count > 0) bytes.append(chunk, static_cast<std::size_t>(count));
        if (bytes.size() > profileSizeLimit) return Refusal(tooLarge);
    }
}

// The program has one thread, so reading the mask by setting it back at once
// races with nothing.
mode_t NewFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0644 & ~mask;
}

// A caller may have lowered RLIMIT_FSIZE; crossing it must fail the write with
// EFBIG rather than end the process with SIGXFSZ.
class IgnoredFileSizeSignal {
public:
    IgnoredFileSizeSignal() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, &previous_);
    }
    ~IgnoredFileSizeSignal() { sigaction(SIGXFSZ, &previous_, nullptr); }
    IgnoredFileSizeSignal(const IgnoredFileSizeSignal&) = delete;
    IgnoredFileSizeSignal& operator=(const IgnoredFileSizeSignal&) = delete;

private:
    struct sigaction previous_ {};
};

bool WriteAllAt(int fd, std::string_view bytes, off_t offset) {
    IgnoredFileSizeSignal guard;
    while (!bytes.empty()) {
        ssize_t count = pwrite(fd, bytes.data(), bytes.size(), offset);
        if (count < 0 && errno != EINTR) return false;
        if (count > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(count));
            offset += count;
        }
    }
    return true;
}

// Every name of the file sees the new text, which a rename would not give the
// other names of a hard-linked file. A crash midway may leave it half
// written: the price careful editors pay in the same case.
std::optional<FileFailure> RewriteInPlace(int fd, std::string_view content) {
    if (!WriteAllAt(fd, content, 0) || ftruncate(fd, static_cast<off_t>(content.size())) != 0 || fsync(fd) != 0) {
        return Failure(errno);
    }
    return std::nullopt;
}

// Makes the rename itself survive a crash; the new content is already safe,
// so a failure here does not fail the write.
void SyncFolder(int folder) {
    UniqueFd fd(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) fsync(fd.get());
}

// The new file gets the old one's owner, group and mode; ownership goes
// first, since a change of owner clears the set-id bits.
bool TakeOwnerAndMode(int fd, const FoundFile& file) {
    if (!file.exists) return fchmod(fd, NewFileMode()) == 0;
    const struct stat& old = file.status;
    if ((old.st_uid != geteuid() || old.st_gid != getegid()) && fchown(fd, old.st_uid, old.st_gid) != 0) return false;
    return fchmod(fd, old.st_mode & 07777) == 0;
}

enum class Replaced { Done, Failed, OwnerNotKept };

// Readers see either the old file or the new one, never a half-written one.
Replaced ReplaceAtomically(const FoundFile& file, std::string_view content, std::optional<FileFailure>& failure) {
    const int folder = file.folder.get();
    const std::string temporary = TemporaryName(file.name);
    if (unlinkat(folder, temporary.c_str(), 0) != 0 && errno != ENOENT) {
        failure = Failure(errno);
        return Replaced::Failed;
    }
    UniqueFd fd(openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd) {
        failure = Failure(errno);
        return Replaced::Failed;
    }
    std::optional<int> error;
    bool ownerKept = true;
    if (!WriteAllAt(fd.get(), content, 0)) {
        error = errno;
    } else if (!TakeOwnerAndMode(fd.get(), file)) {
        if (errno == EPERM && file.exists) ownerKept = false;
        else error = errno;
    } else if (fsync(fd.get()) != 0) {
        error = errno;
    }
    if (!fd.Close() && !error) error = errno;
    if (!error && ownerKept) {
        if (renameat(folder, temporary.c_str(), folder, file.name.c_str()) == 0) {
            SyncFolder(folder);
            return Replaced::Done;
        }
        error = errno;
    }
    unlinkat(folder, temporary.c_str(), 0);
    if (!ownerKept) return Replaced::OwnerNotKept;
    failure = Failure(*error);
    return Replaced::Failed;
}

}  // namespace

std::string FileFailure::Reason() const { return refusal ? refusal : std::strerror(error); }

FileContent ReadProfileFile(const std::string& path) {
    FoundFile file = FindTrusted(path);
    if (file.error != 0) return {};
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
    if (file.exists && file.status.st_nlink > 1) return RewriteInPlace(fd.get(), content);
    Replaced replaced = ReplaceAtomically(file, content, failure);
    if (replaced == Replaced::OwnerNotKept) return RewriteInPlace(fd.get(), content);
    return failure;
}
