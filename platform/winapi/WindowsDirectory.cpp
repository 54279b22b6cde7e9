#include "winapi/WindowsDirectory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "winapi/ProgramName.h"

namespace {

// A session started without HOME (from a service manager, say) still has an
// account entry to fall back on.
std::string HomeDirectory() {
    std::string home = NonEmptyEnv("HOME");
    if (!home.empty()) return home;
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

bool IsFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A relative folder would be taken from the current folder, so two runs
// started in different folders would use different files: it counts as unset.
std::string AbsoluteEnv(const char* name) {
    std::string value = NonEmptyEnv(name);
    return value.starts_with('/') ? value : "";
}

// $WINDIR is this program's own setting, so its user hears why it is not used,
// once however often the folder is asked for.
void WarnOfRelativeWindir() {
    static bool warned = false;
    const std::string value = NonEmptyEnv("WINDIR");
    if (warned || value.empty() || value.starts_with('/')) return;
    warned = true;
    ReportOnStderr("WINDIR=" + value + " is not an absolute path; ignoring it");
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string GetWindowsDirectory() {
    WarnOfRelativeWindir();
    std::string folder = AbsoluteEnv("WINDIR");
    if (folder.empty()) folder = AbsoluteEnv("XDG_CONFIG_HOME");
    if (folder.empty()) {
        folder = HomeDirectory();
        if (folder.empty() || folder.back() != '/') folder += '/';
        folder += ".config";
    }
    return WithoutTrailingSlashes(folder);
}

bool MakeWindowsDirectory() {
    const std::string folder = GetWindowsDirectory();
    if (IsFolder(folder)) return true;
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string prefix = folder.substr(0, slash);
        if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    if (IsFolder(folder)) return true;
    errno = ENOTDIR;
    return false;
}
