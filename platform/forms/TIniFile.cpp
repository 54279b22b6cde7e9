/*
 * Gives typed access to one private-profile file through the system's profile calls. Section and
 * key names are cut to the library's limit before each call, and integers are read back in
 * decimal, "$" hex or "0x" hex.
 */
#include "forms/TIniFile.h"

#include <array>
#include <utility>

#include "forms/Exception.h"
#include "forms/SysUtils.h"
#include "winapi/Profile.h"

namespace {

// The library passes names through fixed 128-byte buffers, so longer names
// are cut rather than refused.
std::string ProfileName(std::string_view name) {
    // 127 characters leave room for the terminating null in 128 bytes.
    constexpr std::size_t maxNameLength = 127;
    return std::string(name.substr(0, maxNameLength));
}

// Files written by hand or by C programs often spell hexadecimal "0x"; the
// number syntax itself knows only "$".
std::string WithPascalHexPrefix(std::string text) {
    // For example "0x1F" becomes "$1F"; "0", "$1F" and text that does not start with 0x pass
    // unchanged.
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.replace(0, 2, "$");
    }
    return text;
}

}  // namespace

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::string TIniFile::ReadString(std::string_view section, std::string_view ident,
                                 std::string_view defaultValue) const {
    // A value longer than 255 characters comes back cut to fit the buffer.
    std::array<char, 256> buffer{};
    int length = GetPrivateProfileString(ProfileName(section).c_str(), ProfileName(ident).c_str(),
                                         std::string(defaultValue).c_str(), buffer.data(),
                                         static_cast<int>(buffer.size()), fileName_.c_str());
    // The call returns the number of characters copied, without the null, so the string stops
    // there.
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

void TIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) const {
    if (!WritePrivateProfileString(ProfileName(section).c_str(), ProfileName(ident).c_str(), std::string(value).c_str(),
                                   fileName_.c_str())) {
        // A failed write is not silent: it raises, naming the file.
        throw Exception("Unable to write to " + fileName_);
    }
}

std::int32_t TIniFile::ReadInteger(std::string_view section, std::string_view ident, std::int32_t defaultValue) const {
    std::int32_t value = defaultValue;
    // The empty default makes a missing key read as no number, so both cases leave value at
    // defaultValue.
    TryStrToInt(WithPascalHexPrefix(ReadString(section, ident, "")), value);
    return value;
}

void TIniFile::WriteInteger(std::string_view section, std::string_view ident, std::int32_t value) const {
    // Written in decimal, which ReadInteger parses without the hex step.
    WriteString(section, ident, IntToStr(value));
}
