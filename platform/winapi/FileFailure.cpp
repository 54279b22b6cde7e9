/*
 * Formats a failure for display, and repeats a save attempt a fixed number of times until one runs
 * to an end.
 */
#include "winapi/FileFailure.h"

#include <cstring>

std::string FileFailure::Reason() const {
    std::string reason = refusal ? refusal : std::strerror(error);
    return file.empty() ? reason : file + ": " + reason;
}

std::optional<FileFailure> SaveUnlessChangedMeanwhile(const SaveAttempt& attempt) {
    constexpr int attempts = 5;
    for (int i = 0; i < attempts; ++i) {
        // A filled outer value means the attempt finished, failing or not; an empty one means the
        // file changed and the attempt is made again.
        if (std::optional<std::optional<FileFailure>> done = attempt()) return *done;
    }
    return Refusal("another program kept changing it while it was saved");
}
