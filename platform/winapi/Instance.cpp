#include "winapi/Instance.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "winapi/ProgramName.h"

namespace {

int& lockDescriptor() {
    static int fd = -1;
    return fd;
}

std::string hexHash(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;  // 64-bit FNV-1a
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

// An address in the abstract namespace: no file, and the kernel lets the name
// go when the last descriptor of the socket closes, however the program ends.
// A display's identity too long for the address is replaced by its hash.
sockaddr_un lockAddress(const std::string& moduleName, const std::string& displayIdentity, socklen_t& length) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string prefix = moduleName + "/" + std::to_string(getuid()) + "/";
    std::string name = prefix + displayIdentity;
    if (name.size() >= sizeof address.sun_path) name = prefix + "#" + hexHash(displayIdentity);
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return address;
}

void warnUnlocked(int error) {
    ReportOnStderr(std::string("cannot make sure that only one copy runs: ") + std::strerror(error));
}

}  // namespace

bool PreviousInstanceRunning(const std::string& moduleName, const std::string& displayIdentity) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        warnUnlocked(errno);
        return false;
    }
    socklen_t length = 0;
    const sockaddr_un address = lockAddress(moduleName, displayIdentity, length);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        const int error = errno;
        close(fd);
        if (error == EADDRINUSE) return true;
        warnUnlocked(error);
        return false;
    }
    ReleaseInstance();
    lockDescriptor() = fd;
    return false;
}

void ReleaseInstance() {
    if (lockDescriptor() < 0) return;
    close(lockDescriptor());
    lockDescriptor() = -1;
}
