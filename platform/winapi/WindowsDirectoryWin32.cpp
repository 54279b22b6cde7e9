#include <shlobj.h>
#include <windows.h>

// The system's header names its own GetWindowsDirectory by a macro; this is
// the program's.
#undef GetWindowsDirectory

#include <cerrno>
#include <vector>

#include "winapi/ProgramName.h"
#include "winapi/WideTextWin32.h"
#include "winapi/WindowsDirectory.h"

// A standard user cannot write to the real Windows directory, so the settings
// live in the user's roaming application data, in a folder of the program's
// own, named as the program's class.
namespace {

std::string RoamingAppData() {
    std::string folder = NonEmptyEnv("APPDATA");
    if (!folder.empty()) return folder;
    wchar_t* path = nullptr;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &path) == S_OK) folder = Utf8Text(path);
    CoTaskMemFree(path);
    return folder;
}

}  // namespace

std::string NonEmptyEnv(const char* name) {
    const std::wstring wideName = WideText(name);
    const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (size == 0) return "";
    std::vector<wchar_t> value(size);
    return Utf8Text({value.data(), GetEnvironmentVariableW(wideName.c_str(), value.data(), size)});
}

std::string GetWindowsDirectory() {
    std::string folder = RoamingAppData();
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder + "\\" + ProgramClassName();
}

std::string SystemWindowsDirectory() {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemWindowsDirectoryW(folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? Utf8Text({folder, length}) : "";
}

bool MakeWindowsDirectory() {
    const int result = SHCreateDirectoryExW(nullptr, WideText(GetWindowsDirectory()).c_str(), nullptr);
    if (result == ERROR_SUCCESS || result == ERROR_ALREADY_EXISTS) {
        if (GetFileAttributesW(WideText(GetWindowsDirectory()).c_str()) & FILE_ATTRIBUTE_DIRECTORY) return true;
        errno = ENOTDIR;
        return false;
    }
    errno = result == ERROR_ACCESS_DENIED ? EACCES : result == ERROR_FILE_EXISTS ? EEXIST : EIO;
    return false;
}
