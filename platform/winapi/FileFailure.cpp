#include "winapi/FileFailure.h"

#include <cstring>

std::string FileFailure::Reason() const {
    std::string reason = refusal ? refusal : std::strerror(error);
    return file.empty() ? reason : file + ": " + reason;
}
