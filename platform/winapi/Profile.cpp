#include "winapi/Profile.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "winapi/ProfileFile.h"
#include "winapi/ProfileText.h"
#include "winapi/WindowsDirectory.h"

namespace {

std::string ProfilePath(const char* fileName) {
    if (std::strchr(fileName, '/')) return fileName;
    return GetWindowsDirectory() + "/" + fileName;
}

// The file to write: a bare name's Windows directory is created when missing,
// and a symbolic link is followed to its final target.
std::optional<std::string> PathToWrite(const char* fileName) {
    if (!std::strchr(fileName, '/') && !MakeWindowsDirectory()) return std::nullopt;
    return FinalTarget(ProfilePath(fileName));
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
    FileContent file = ReadProfileFile(ProfilePath(fileName));
    if (file.state != FileState::Present) return CopyOut(fallback, buffer, size);
    return CopyOut(ProfileValue(file.bytes, section, key).value_or(fallback), buffer, size);
}

int WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName) {
    if (!section || !key || !value || !fileName || !ProfileEntryReadsBack(section, key, value)) return 0;
    std::optional<std::string> path = PathToWrite(fileName);
    if (!path) return 0;
    FileContent file = ReadProfileFile(*path);
    if (file.state == FileState::Unusable) return 0;
    mode_t mode = file.state == FileState::Present ? file.mode : NewFileMode();
    return ReplaceAtomically(*path, WithProfileValue(file.bytes, section, key, value), mode) ? 1 : 0;
}
