// The form library's settings file: typed access to one private-profile file.
// It keeps only the file's name; every call goes to the file afresh.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TIniFile {
public:
    explicit TIniFile(std::string fileName);

    const std::string& FileName() const { return fileName_; }

    std::string ReadString(std::string_view section, std::string_view ident, std::string_view defaultValue) const;
    void WriteString(std::string_view section, std::string_view ident, std::string_view value) const;

    // Gives defaultValue for a missing key or a value that is no number, and
    // never raises.
    std::int32_t ReadInteger(std::string_view section, std::string_view ident, std::int32_t defaultValue) const;
    void WriteInteger(std::string_view section, std::string_view ident, std::int32_t value) const;

private:
    std::string fileName_;
};
