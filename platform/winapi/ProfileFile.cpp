#include "winapi/ProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

bool ReadAll(int fd, std::string& bytes) {
    char chunk[65536];
    for (;;) {
        ssize_t count = read(fd, chunk, sizeof chunk);
        if (count == 0) return true;
        if (count < 0 && errno != EINTR) return false;
        if (count > 0) bytes.append(chunk, static_cast<std::size_t>(count));
    }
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

bool WriteAll(int fd, std::string_view bytes) {
    IgnoredFileSizeSignal guard;
    while (!bytes.empty()) {
        ssize_t count = write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno != EINTR) return false;
        if (count > 0) bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// Makes the rename itself survive a crash; the new content is already safe,
// so a failure here does not fail the write.
void SyncFolder(const std::string& path) {
    int fd = open(FolderOf(path).append(".").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

std::optional<std::string> FinalTarget(std::string path) {
    constexpr int maxLinks = 40;
    for (int hop = 0; hop < maxLinks; ++hop) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
        std::vector<char> target(PATH_MAX);
        ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) == target.size()) return std::nullopt;
        std::string link(target.data(), static_cast<std::size_t>(length));
        path = !link.empty() && link.front() == '/' ? link : FolderOf(path) + link;
    }
    return std::nullopt;
}

// O_NONBLOCK keeps a FIFO of the settings file's name from hanging the open;
// anything but a regular file is then refused.
FileContent ReadProfileFile(const std::string& path) {
    FileContent file;
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) file.state = FileState::Missing;
        return file;
    }
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ReadAll(fd, file.bytes)) {
        file.state = FileState::Present;
        file.mode = status.st_mode & 07777;
    }
    close(fd);
    return file;
}

// The program has one thread, so reading the mask by setting it back at once
// races with nothing.
mode_t NewFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0644 & ~mask;
}

bool ReplaceAtomically(const std::string& path, std::string_view content, mode_t mode) {
    std::string temporary = path + ".XXXXXX";
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool written = WriteAll(fd, content) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (written && rename(temporary.c_str(), path.c_str()) == 0) {
        SyncFolder(path);
        return true;
    }
    unlink(temporary.c_str());
    return false;
}
