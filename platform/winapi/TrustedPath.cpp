#include "winapi/TrustedPath.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>
#include <string_view>
#include <vector>

namespace {

// As the kernel limits a path's links.
constexpr int maxLinks = 40;

bool OwnedByUsOrRoot(const struct stat& status) { return status.st_uid == 0 || status.st_uid == geteuid(); }

// A folder writable by its group counts as writable by others unless the group
// is the user's own: with private groups, a home of mode 775 is the norm.
bool WritableByOthers(const struct stat& folder) {
    return (folder.st_mode & S_IWOTH) != 0 || ((folder.st_mode & S_IWGRP) != 0 && folder.st_gid != getegid());
}

// Whether only the user or root can rename, remove or replace the entry.
bool OnlyUsCanSwap(const struct stat& folder, const struct stat& entry) {
    if (!OwnedByUsOrRoot(folder)) return false;
    if (!WritableByOthers(folder)) return true;
    return (folder.st_mode & S_ISVTX) != 0 && OwnedByUsOrRoot(entry);
}

void Append(std::deque<std::string>& steps, std::string_view path, bool atFront) {
    std::vector<std::string> parts;
    for (std::size_t begin = 0; begin <= path.size();) {
        std::size_t slash = std::min(path.find('/', begin), path.size());
        std::string_view part = path.substr(begin, slash - begin);
        if (!part.empty() && part != ".") parts.emplace_back(part);
        begin = slash + 1;
    }
    if (atFront) steps.insert(steps.begin(), parts.begin(), parts.end());
    else steps.insert(steps.end(), parts.begin(), parts.end());
}

// A folder of the walk, remembered without a descriptor, so a deep path
// costs no more descriptors than a short one.
struct Level {
    struct stat status {};
    bool safe = false;  // neither it nor a folder above it can be swapped by others
};

// A folder met without its parent (the start, or above the start) is judged
// by itself.
Level Alone(const struct stat& status) { return {status, OwnedByUsOrRoot(status) && !WritableByOthers(status)}; }

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

class Walk {
public:
    explicit Walk(const std::string& path) {
        Append(steps_, path, false);
        Restart(path.starts_with('/') ? "/" : ".");
    }

    FoundFile Run() {
        while (!steps_.empty() && result_.error == 0) {
            std::string step = std::move(steps_.front());
            steps_.pop_front();
            Take(step);
        }
        if (result_.error == 0 && result_.name.empty()) result_.error = EISDIR;
        return std::move(result_);
    }

private:
    // Opens a folder as the walk's current one; false, with the error
    // recorded, when it cannot be.
    bool Enter(int at, const char* name, int flags, struct stat& status) {
        UniqueFd fd(openat(at, name, O_PATH | O_DIRECTORY | O_CLOEXEC | flags));
        if (!fd || fstat(fd.get(), &status) != 0) {
            result_.error = errno;
            return false;
        }
        current_ = std::move(fd);
        return true;
    }

    void Restart(const char* start) {
        levels_.clear();
        struct stat status {};
        if (Enter(AT_FDCWD, start, 0, status)) levels_.push_back(Alone(status));
    }

    // The parent is the folder the walk came through, unless someone moved
    // the current one meanwhile: then the walk stops rather than judge the
    // new parent by the old one.
    void Up() {
        struct stat status {};
        if (!Enter(current_.get(), "..", 0, status)) return;
        levels_.pop_back();
        if (levels_.empty()) {
            levels_.push_back(Alone(status));
        } else if (!SameFile(levels_.back().status, status)) {
            result_.error = ESTALE;
        }
    }

    void Take(const std::string& step) {
        if (step == "..") {
            if (steps_.empty()) result_.error = EISDIR;  // a path ending in ".." names a folder
            else Up();
            return;
        }
        const Level here = levels_.back();
        struct stat status {};
        if (fstatat(current_.get(), step.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && steps_.empty()) return Found(step, nullptr);
            result_.error = errno;
            return;
        }
        const bool safe = here.safe && OnlyUsCanSwap(here.status, status);
        if (S_ISLNK(status.st_mode)) return Follow(step, safe && OwnedByUsOrRoot(status));
        if (steps_.empty()) return Found(step, &status);
        struct stat next {};
        if (Enter(current_.get(), step.c_str(), O_NOFOLLOW, next)) levels_.push_back({next, safe});
    }

    void Follow(const std::string& link, bool trusted) {
        if (!trusted) {
            result_.error = EACCES;
            result_.untrustedLink = true;
            return;
        }
        if (++links_ > maxLinks) {
            result_.error = ELOOP;
            return;
        }
        std::vector<char> target(PATH_MAX);
        ssize_t length = readlinkat(current_.get(), link.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) == target.size()) {
            result_.error = length < 0 ? errno : ENAMETOOLONG;
            return;
        }
        std::string_view text(target.data(), static_cast<std::size_t>(length));
        Append(steps_, text, true);
        if (text.starts_with('/')) Restart("/");
        if (steps_.empty()) result_.error = EISDIR;
    }

    void Found(const std::string& name, const struct stat* status) {
        result_.folder = std::move(current_);
        result_.strangersFile = status && !OwnedByUsOrRoot(*status) && WritableByOthers(levels_.back().status);
        result_.name = name;
        result_.exists = status != nullptr;
        if (status) result_.status = *status;
    }

    std::deque<std::string> steps_;
    UniqueFd current_;
    std::vector<Level> levels_;
    int links_ = 0;
    FoundFile result_;
};

}  // namespace

FoundFile FindTrusted(const std::string& path) {
    if (path.empty()) {
        FoundFile nothing;
        nothing.error = ENOENT;
        return nothing;
    }
    return Walk(path).Run();
}
