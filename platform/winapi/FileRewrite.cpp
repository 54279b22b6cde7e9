#include "winapi/FileRewrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "winapi/ExtendedAttributes.h"
#include "winapi/FileDescriptor.h"

namespace {

// What follows the file's name in a temporary file's name: ".new-" and six
// random letters or digits. Older saves used ".new" alone.
constexpr std::string_view temporaryMark = ".new";
constexpr std::size_t randomLength = 6;
constexpr std::string_view randomAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string RandomPart() {
    unsigned char bytes[randomLength] = {};
    std::size_t got = 0;
    // Without random bytes the name is still created exclusively: a planted
    // file can block the save but never receive its bytes.
    while (got < sizeof bytes) {
        ssize_t count = getrandom(bytes + got, sizeof bytes - got, 0);
        if (count < 0 && errno != EINTR) break;
        if (count > 0) got += static_cast<std::size_t>(count);
    }
    std::string part;
    for (unsigned char byte : bytes) part += randomAlphabet[byte % randomAlphabet.size()];
    return part;
}

bool IsTemporaryName(std::string_view entry, const std::string& name) {
    if (!entry.starts_with(name)) return false;
    entry.remove_prefix(name.size());
    if (!entry.starts_with(temporaryMark)) return false;
    entry.remove_prefix(temporaryMark.size());
    if (entry.empty()) return true;
    return entry.size() == randomLength + 1 && entry.front() == '-' &&
           entry.find_first_not_of(randomAlphabet, 1) == std::string_view::npos;
}

// A save cut short leaves its temporary file. Only the user's own are
// removed: another user's file of such a name is none of ours.
void RemoveStaleTemporaryFiles(int folder, const std::string& name) {
    int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return;
    DIR* entries = fdopendir(listed);
    if (!entries) {
        close(listed);
        return;
    }
    while (const dirent* entry = readdir(entries)) {
        struct stat status {};
        if (IsTemporaryName(entry->d_name, name) && fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            status.st_uid == geteuid()) {
            unlinkat(folder, entry->d_name, 0);
        }
    }
    closedir(entries);
}

// Created exclusively under a random name, so a file or link planted in
// advance can neither block the save nor receive its bytes.
UniqueFd CreateTemporary(int folder, const std::string& name, std::string& temporary) {
    constexpr int attempts = 16;
    for (int i = 0; i < attempts; ++i) {
        temporary = name + std::string(temporaryMark) + "-" + RandomPart();
        UniqueFd fd(openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd || errno != EEXIST) return fd;
    }
    return {};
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

// A file of this size may not be written under the process's size limit.
bool OverSizeLimit(std::size_t size) {
    rlimit limit{};
    return getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size > limit.rlim_cur;
}

// Reserves the blocks a longer text needs without changing the file's size,
// so a full disk shows here, before a byte is written. A file system that
// cannot reserve leaves it to the writes.
int MakeRoom(int fd, std::size_t oldSize, std::size_t newSize) {
    if (OverSizeLimit(newSize)) return EFBIG;
    if (newSize <= oldSize || fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(newSize)) == 0) return 0;
    const int error = errno;
    if (error == EOPNOTSUPP) return 0;
    ftruncate(fd, static_cast<off_t>(oldSize));  // frees what was reserved
    return error;
}

// Makes the rename itself survive a crash; the new content is already safe,
// so a failure here does not fail the write.
void SyncFolder(int folder) {
    UniqueFd fd(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) fsync(fd.get());
}

enum class Taken { Yes, No, NotKept };

// The new file gets the old one's owner, group, mode and attributes;
// ownership goes first, since a change of owner clears the set-id bits, and
// the ACL last, since a change of mode changes its mask.
Taken TakeOwnerAndMode(int fd, const FoundFile& file, int oldFd) {
    if (!file.exists) return fchmod(fd, NewFileMode()) == 0 ? Taken::Yes : Taken::No;
    const struct stat& old = file.status;
    if ((old.st_uid != geteuid() || old.st_gid != getegid()) && fchown(fd, old.st_uid, old.st_gid) != 0) {
        return errno == EPERM ? Taken::NotKept : Taken::No;
    }
    if (fchmod(fd, old.st_mode & 07777) != 0) return Taken::No;
    return CopyExtendedAttributes(oldFd, fd) ? Taken::Yes : Taken::NotKept;
}

Replaced Fail(std::optional<FileFailure>& failure, int error, const std::string& temporary) {
    failure = Failure(error);
    failure->file = temporary;
    return Replaced::Failed;
}

}  // namespace

Replaced ReplaceAtomically(const FoundFile& file, int oldFd, std::string_view content,
                           const std::function<bool()>& unchanged, std::optional<FileFailure>& failure) {
    const int folder = file.folder.get();
    if (OverSizeLimit(content.size())) return Fail(failure, EFBIG, {});
    RemoveStaleTemporaryFiles(folder, file.name);
    std::string temporary;
    UniqueFd fd = CreateTemporary(folder, file.name, temporary);
    if (!fd) return Fail(failure, errno, temporary);
    Replaced result = Replaced::Done;
    int error = 0;
    if (!WriteAllAt(fd.get(), content, 0)) {
        error = errno;
    } else if (Taken taken = TakeOwnerAndMode(fd.get(), file, oldFd); taken != Taken::Yes) {
        if (taken == Taken::NotKept) result = Replaced::AttributesNotKept;
        else error = errno;
    } else if (fsync(fd.get()) != 0) {
        error = errno;
    }
    if (!fd.Close() && error == 0) error = errno;
    if (error == 0 && result == Replaced::Done) {
        if (!unchanged()) {
            result = Replaced::FileChanged;
        } else if (renameat(folder, temporary.c_str(), folder, file.name.c_str()) == 0) {
            SyncFolder(folder);
            return Replaced::Done;
        } else {
            error = errno;
        }
    }
    unlinkat(folder, temporary.c_str(), 0);
    return error != 0 ? Fail(failure, error, temporary) : result;
}

std::optional<FileFailure> RewriteInPlace(int fd, std::string_view old, std::string_view content) {
    if (int error = MakeRoom(fd, old.size(), content.size())) return Failure(error);
    if (WriteAllAt(fd, content, 0) && ftruncate(fd, static_cast<off_t>(content.size())) == 0) {
        return fsync(fd) == 0 ? std::nullopt : std::optional(Failure(errno));
    }
    const int error = errno;
    // The old bytes fit where they were, so putting them back needs no room.
    WriteAllAt(fd, old, 0);
    ftruncate(fd, static_cast<off_t>(old.size()));
    fsync(fd);
    return Failure(error);
}
