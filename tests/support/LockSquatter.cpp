/*
 * Forks a helper that binds an abstract Unix socket name as a given user, listening or not, and
 * reports success over a pipe before sleeping until killed. The parent throws if the name was not
 * taken. It also lists the abstract names a process holds, by matching the socket inodes behind
 * its /proc fd links against the rows of /proc/net/unix.
 */
#include "support/LockSquatter.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// The inodes of the sockets among the process's descriptors.
std::set<std::string> socketInodes(pid_t pid) {
    std::set<std::string> inodes;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const std::string target = fs::read_symlink(entry.path(), error).string();
        // A link reads like "socket:[12345]": cutting the 8-character prefix and the closing
        // bracket leaves "12345".
        if (target.rfind("socket:[", 0) == 0) inodes.insert(target.substr(8, target.size() - 9));
    }
    return inodes;
}

}  // namespace

// Each line of /proc/net/unix ends in the inode and, for a bound socket, its
// name, an abstract one written with '@' for the NUL.
std::vector<std::string> AbstractSocketNames(pid_t pid) {
    const std::set<std::string> inodes = socketInodes(pid);
    std::ifstream table("/proc/net/unix");
    std::vector<std::string> names;
    std::string line;
    // Skips the table's header line.
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string field;
        std::string inode;
        std::string path;
        // The inode is the seventh whitespace-separated field; `inode` keeps whichever field was
        // read last.
        for (int column = 0; column < 7 && fields >> field; ++column) inode = field;
        std::getline(fields >> std::ws, path);  // a name may hold spaces
        if (inodes.count(inode) && path.size() > 1 && path.front() == '@') names.push_back(path.substr(1));
    }
    return names;
}

LockSquatter::LockSquatter(const std::string& name, uid_t uid, bool listens) {
    int ready[2];
    if (pipe(ready) != 0) throw std::runtime_error("no pipe for the squatter");
    pid_ = fork();
    if (pid_ == 0) {
        close(ready[0]);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path[0] stays zero from the value-initialisation above, which makes the address
        // abstract; the name follows it.
        std::memcpy(address.sun_path + 1, name.data(), name.size());
        // The length covers only the leading NUL and the name, with no terminator, because every
        // byte up to the length is part of an abstract name.
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        // The group is changed before the user, because once the uid is another user's the process
        // could no longer change its gid. For the tester's own uid, nothing changes.
        const bool asUser = uid == getuid() || (setresgid(uid, uid, uid) == 0 && setresuid(uid, uid, uid) == 0);
        const bool taken = asUser && bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                           (!listens || listen(fd, 16) == 0);
        const char answer = taken ? 'y' : 'n';
        [[maybe_unused]] auto written = write(ready[1], &answer, 1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char answer = 0;
    const bool answered = read(ready[0], &answer, 1) == 1;
    close(ready[0]);
    // A child that died before writing makes read return 0, which counts as a refusal, just like
    // 'n'.
    if (!answered || answer != 'y') {
        end();
        throw std::runtime_error("the squatter could not take the name " + name);
    }
}

LockSquatter::~LockSquatter() { end(); }

void LockSquatter::end() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}
