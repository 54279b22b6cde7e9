/*
 * Both lookups scan for any character of one separator set chosen by platform.
 */
#include "winapi/PathName.h"

namespace {

#ifdef _WIN32
constexpr std::string_view kSeparators = "/\\:";
#else
constexpr std::string_view kSeparators = "/";
#endif

}  // namespace

bool NamesAFolder(std::string_view fileName) { return fileName.find_first_of(kSeparators) != std::string_view::npos; }

std::string_view FileNamePart(std::string_view path) {
    const std::size_t last = path.find_last_of(kSeparators);
    // A path ending in a separator, such as "dir/", gives an empty name.
    return last == std::string_view::npos ? path : path.substr(last + 1);
}
