// Why a file was not read or written.
#pragma once

#include <functional>
#include <optional>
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

// One read, edit and write of a save: its failure, if any, or nothing at all
// when the file changed under it and the whole must be done again.
using SaveAttempt = std::function<std::optional<std::optional<FileFailure>>()>;
// Makes the attempt until the file stays as it was read meanwhile: a few
// times, since another program that keeps writing the file at once could
// otherwise hold the save off for ever.
std::optional<FileFailure> SaveUnlessChangedMeanwhile(const SaveAttempt& attempt);
