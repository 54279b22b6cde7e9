/*
 * Finds a shortage by opening a throwaway socket and closing it again at once.
 */
#include "display/Descriptors.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace display {

std::string DescriptorShortage() {
    const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe >= 0) {
        close(probe);
        return "";
    }
    // Any other failure is not counted as a shortage and gives empty.
    return errno == EMFILE || errno == ENFILE ? std::strerror(errno) : "";
}

}  // namespace display
