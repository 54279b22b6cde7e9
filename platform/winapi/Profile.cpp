#include "winapi/Profile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "winapi/PathName.h"
#include "winapi/ProfileFile.h"
#include "winapi/ProfileText.h"
#include "winapi/ProgramName.h"
#include "winapi/WindowsDirectory.h"

namespace {

std::string ProfilePath(const char* fileName) {
    if (NamesAFolder(fileName)) return fileName;
    return GetWindowsDirectory() + "/" + fileName;
}

// The error box names only the file; here the user also learns where it is
// and what stopped the write.
void ReportFailure(const std::string& path, const FileFailure& failure) {
    ReportOnStderr("cannot write " + path + ": " + failure.Reason());
}

FileContent ReadProfile(const char* fileName) {
    FileContent file = ReadProfileFile(ProfilePath(fileName));
#ifdef _WIN32
    // Until the first save makes the user's own file, one that an older copy
    // left in the system's Windows directory gives the settings.
    const std::string system = SystemWindowsDirectory();
    if (file.state == FileState::Missing && !NamesAFolder(fileName) && !system.empty()) {
        file = ReadProfileFile(system + "\\" + fileName);
    }
#endif
    return file;
}

int CopyOut(std::string_view text, char* buffer, int size) {
    std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::copy_n(text.data(), count, buffer);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

}  // namespace

int GetPrivateProfileString(const char* section, const char* key, const char* defaultText, char* buffer, int size,
                            const char* fileName) {
    if (!buffer || size <= 0) return 0;
    if (!section || !key || !fileName) return CopyOut({}, buffer, size);
    std::string_view fallback = defaultText ? defaultText : "";
    FileContent file = ReadProfile(fileName);
    if (file.state != FileState::Present) return CopyOut(fallback, buffer, size);
    return CopyOut(ProfileValue(file.bytes, section, key).value_or(fallback), buffer, size);
}

int WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName) {
    if (!section || !key || !value || !fileName || !ProfileEntryReadsBack(section, key, value)) return 0;
    const std::string path = ProfilePath(fileName);
    // A bare name's Windows directory is made when missing ($HOME/.config on a
    // fresh account).
    if (!NamesAFolder(fileName) && !MakeWindowsDirectory()) {
        ReportFailure(path, Failure(errno));
        return 0;
    }
    std::optional<FileFailure> failure =
        UpdateProfileFile(path, [&](std::string_view text) { return WithProfileValue(text, section, key, value); });
    if (failure) ReportFailure(path, *failure);
    return failure ? 0 : 1;
}
