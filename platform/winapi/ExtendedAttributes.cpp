/*
 * Copies extended attributes between two open descriptors: it lists the names on both files, gives
 * the target each value the source holds, then removes from the target every name the source
 * lacks. Reads use two calls, the first asking only for the size and the second filling a buffer
 * of that size.
 */
#include "winapi/ExtendedAttributes.h"

#include <sys/xattr.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace {

// A file system without extended attributes holds none to keep.
bool Unsupported(int error) { return error == ENOTSUP; }

std::optional<std::vector<std::string>> Names(int fd) {
    // A zero-size call asks only how many bytes the name list needs.
    ssize_t size = flistxattr(fd, nullptr, 0);
    if (size < 0) {
        if (Unsupported(errno)) return std::vector<std::string>{};
        return std::nullopt;
    }
    std::string list(static_cast<std::size_t>(size), '\0');
    size = flistxattr(fd, list.data(), list.size());
    if (size < 0) return std::nullopt;
    std::vector<std::string> names;
    // The list holds names each ended by a NUL, so each is read as a C string and the next begins
    // one past its end: "user.a\0user.b\0" gives names at 0 and 7.
    for (std::size_t begin = 0; begin < static_cast<std::size_t>(size);) {
        names.emplace_back(list.c_str() + begin);
        begin += names.back().size() + 1;
    }
    return names;
}

std::optional<std::string> Value(int fd, const std::string& name) {
    ssize_t size = fgetxattr(fd, name.c_str(), nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string value(static_cast<std::size_t>(size), '\0');
    size = fgetxattr(fd, name.c_str(), value.data(), value.size());
    if (size < 0) return std::nullopt;
    // Trimmed, since the second call may return fewer bytes than the first reported.
    value.resize(static_cast<std::size_t>(size));
    return value;
}

// Setting an attribute the new file already has the same (the security label
// a folder gives every file in it) needs no privilege the user may lack.
bool Give(int to, const std::string& name, const std::string& value) {
    if (Value(to, name) == value) return true;
    return fsetxattr(to, name.c_str(), value.data(), value.size(), 0) == 0;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& each : names) {
        if (each == name) return true;
    }
    return false;
}

}  // namespace

bool CopyExtendedAttributes(int from, int to) {
    std::optional<std::vector<std::string>> kept = Names(from);
    std::optional<std::vector<std::string>> present = Names(to);
    // Either list failing stops the copy before the target is changed.
    if (!kept || !present) return false;
    for (const std::string& name : *kept) {
        std::optional<std::string> value = Value(from, name);
        if (!value) {
            if (errno == ENODATA) continue;  // removed since it was listed
            return false;
        }
        if (!Give(to, name, *value)) return false;
    }
    for (const std::string& name : *present) {
        // A name that vanished since it was listed counts as removed.
        if (!Contains(*kept, name) && fremovexattr(to, name.c_str()) != 0 && errno != ENODATA) return false;
    }
    return true;
}
