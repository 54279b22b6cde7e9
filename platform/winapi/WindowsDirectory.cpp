#include "winapi/WindowsDirectory.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

std::string NonEmptyEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A session started without HOME (from a service manager, say) still has an
// account entry to fall back on.
std::string HomeDirectory()
{
    std::string home = NonEmptyEnv("HOME");
    if (!home.empty()) return home;
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string GetWindowsDirectory()
{
    std::string folder = NonEmptyEnv("WINDIR");
    if (folder.empty()) folder = NonEmptyEnv("XDG_CONFIG_HOME");
    if (folder.empty()) {
        folder = HomeDirectory();
        if (folder.empty() || folder.back() != '/') folder += '/';
        folder += ".config";
    }
    return WithoutTrailingSlashes(folder);
}
