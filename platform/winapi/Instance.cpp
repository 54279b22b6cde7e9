#include "winapi/Instance.h"

#include <pthread.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "winapi/ProgramName.h"

namespace {

// The socket that holds the name, and the thread that answers on it. A child
// that a fork made inherits the descriptor but not the thread.
struct Lock {
    int fd = -1;
    pid_t owner = 0;
    pthread_t answerer{};
};

Lock& heldLock() {
    static Lock lock;
    return lock;
}

// Cleared when the lock goes: a thread that cannot take connections for want
// of a descriptor never learns of the end from the socket.
std::atomic<bool> answering{false};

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

void pause(long nanos) {
    const timespec delay{0, nanos};
    nanosleep(&delay, nullptr);
}

// Takes every connection a later copy makes to learn who holds the name, and
// closes it at once, so that connections never pile up unanswered. Ends when
// the socket is shut down.
void* answerConnections(void* socket) {
    const int fd = static_cast<int>(reinterpret_cast<std::intptr_t>(socket));
    while (answering) {
        const int connection = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) close(connection);
        else if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) pause(100'000'000);
        else if (errno != EINTR && errno != ECONNABORTED) break;
    }
    return nullptr;
}

// The thread takes no signal: those are the main thread's to handle.
bool startAnswering(int fd, pthread_t& thread) {
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    answering = true;
    const int error =
        pthread_create(&thread, nullptr, answerConnections, reinterpret_cast<void*>(static_cast<std::intptr_t>(fd)));
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = error;
    return error == 0;
}

// The user of the program that holds the name, when it listens there as every
// copy does. A copy that has bound the name but not yet listens is given a
// moment; a holder that never answers is no copy of this program.
std::optional<uid_t> holderOf(const sockaddr_un& address, socklen_t length) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return std::nullopt;
    std::optional<uid_t> holder;
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (attempt > 0) pause(5'000'000);
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
            ucred peer{};
            socklen_t size = sizeof peer;
            if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0) holder = peer.uid;
            break;
        }
        if (errno != ECONNREFUSED) break;
    }
    close(fd);
    return holder;
}

void warnSquatted(const std::optional<uid_t>& holder) {
    if (holder) {
        ReportOnStderr("the name that keeps this program to one copy is held by a program of user " +
                       std::to_string(*holder) + ", not by a copy of this program; running all the same");
    } else {
        ReportOnStderr(
            "the name that keeps this program to one copy is held by a program that does not answer, not by a copy "
            "of this program; running all the same");
    }
}

// True when a copy of the same user holds the name; otherwise the program
// runs without the lock, saying so.
bool heldByAnotherCopy(const sockaddr_un& address, socklen_t length) {
    const std::optional<uid_t> holder = holderOf(address, length);
    if (holder == getuid()) return true;
    warnSquatted(holder);
    return false;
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
        if (error == EADDRINUSE) return heldByAnotherCopy(address, length);
        warnUnlocked(error);
        return false;
    }
    Lock lock{fd, getpid()};
    if (listen(fd, SOMAXCONN) != 0 || !startAnswering(fd, lock.answerer)) {
        warnUnlocked(errno);
        close(fd);
        return false;
    }
    ReleaseInstance();
    heldLock() = lock;
    return false;
}

void ReleaseInstance() {
    Lock& lock = heldLock();
    if (lock.fd < 0) return;
    if (lock.owner == getpid()) {
        answering = false;
        shutdown(lock.fd, SHUT_RDWR);  // ends the answering thread's wait
        pthread_join(lock.answerer, nullptr);
    }
    close(lock.fd);
    lock = Lock{};
}
