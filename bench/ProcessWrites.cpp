#include "ProcessWrites.h"

#include <fstream>
#include <string>

// The syscw line of /proc/self/io counts write, writev and the like.
std::uint64_t OwnWrites() {
    std::ifstream io("/proc/self/io");
    std::string name;
    std::uint64_t value = 0;
    while (io >> name >> value) {
        if (name == "syscw:") return value;
    }
    return 0;
}
