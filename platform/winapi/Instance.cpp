#include "winapi/Instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "winapi/WindowsDirectory.h"

namespace {

int& lockDescriptor() {
    static int fd = -1;
    return fd;
}

// The session's runtime folder, else the Windows directory, made if missing.
std::string lockFolder() {
    const std::string runtime = NonEmptyEnv("XDG_RUNTIME_DIR");
    if (!runtime.empty()) return runtime;
    MakeWindowsDirectory();
    return GetWindowsDirectory();
}

// The display's name, with the characters a file name cannot hold replaced.
std::string displayTag() {
    std::string tag = NonEmptyEnv("DISPLAY");
    for (char& c : tag)
        if (c == '/') c = '_';
    return tag;
}

}  // namespace

bool PreviousInstanceRunning(const std::string& moduleName) {
    if (lockDescriptor() >= 0) return false;
    const std::string path = lockFolder() + "/" + moduleName + "-" + displayTag() + ".lock";
    // Not following links keeps another user's link from redirecting the lock.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        close(fd);
        return held;
    }
    lockDescriptor() = fd;
    return false;
}

void ReleaseInstance() {
    if (lockDescriptor() < 0) return;
    close(lockDescriptor());
    lockDescriptor() = -1;
}
