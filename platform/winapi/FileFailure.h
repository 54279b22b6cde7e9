// Why a file was not read or written.
#pragma once

#include <string>

// An errno value, or what the program refused to do in words of its own;
// `file` names the file it concerns when that is not the settings file itself
// (the temporary file of a save).
struct FileFailure {
    int error = 0;
    const char* refusal = nullptr;
    std::string file;

    std::string Reason() const;
};

inline FileFailure Failure(int error) { return {error, nullptr, {}}; }
inline FileFailure Refusal(const char* what) { return {0, what, {}}; }
