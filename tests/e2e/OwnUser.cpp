/*
 * When the tests run as root, picks a fixed high uid and a setpriv prefix that switches to it with
 * no groups; otherwise it keeps the tester's id and leaves the launcher empty. makeFolder and
 * ownedUnder then use that uid to prepare folders for the program and to list what it owns
 * afterwards.
 */
#include "OwnUser.h"

#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Far above the ids that distributions hand out to accounts.
constexpr uid_t kTestUid = 64123;

bool ownedBy(const fs::path& path, uid_t uid) {
    struct stat status {};
    // lstat reads a link itself, so a symlink counts by its own owner, not its target's.
    return lstat(path.c_str(), &status) == 0 && status.st_uid == uid;
}

}  // namespace

OwnUser::OwnUser() : uid(geteuid() == 0 ? kTestUid : geteuid()) {
    if (geteuid() != 0) return;
    const std::string id = std::to_string(kTestUid);
    launcher = {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups", "--"};
}

void OwnUser::makeFolder(const fs::path& path) const {
    fs::create_directory(path);
    fs::permissions(path, fs::perms::owner_all);
    if (separate() && chown(path.c_str(), uid, uid) != 0) throw std::runtime_error("cannot give away " + path.string());
}

std::set<fs::path> OwnUser::ownedUnder(const std::vector<fs::path>& roots) const {
    std::set<fs::path> owned;
    for (const fs::path& root : roots) {
        std::error_code error;
        if (ownedBy(root, uid)) owned.insert(root);
        // Unreadable folders are skipped; any other error quietly ends this root's walk.
        for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
             !error && it != end; it.increment(error)) {
            if (ownedBy(it->path(), uid)) owned.insert(it->path());
        }
    }
    return owned;
}
