#include "ProcessCpu.h"

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

std::uint64_t micros(timeval time) {
    return static_cast<std::uint64_t>(time.tv_sec) * 1'000'000 + static_cast<std::uint64_t>(time.tv_usec);
}

// The time every thread of the process spent on a processor, as the scheduler
// counts it to the nanosecond; nothing where the kernel does not keep it.
std::optional<std::uint64_t> scheduledMicros(pid_t pid) {
    std::optional<std::uint64_t> total;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream file(task.path() / "schedstat");
        std::uint64_t nanos = 0;
        if (file >> nanos) total = total.value_or(0) + nanos / 1000;
    }
    return total;
}

// In steps of the kernel's clock tick (usually 10 ms).
std::uint64_t tickedMicros(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(file, stat)) return 0;
    // The command name in parentheses may hold blanks; the fields after it do not.
    // utime and stime are the 14th and 15th fields, the 12th and 13th after the name.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string skipped;
    for (int i = 0; i < 11; ++i) fields >> skipped;
    std::uint64_t user = 0;
    std::uint64_t system = 0;
    fields >> user >> system;
    return (user + system) * 1'000'000 / static_cast<std::uint64_t>(sysconf(_SC_CLK_TCK));
}

}  // namespace

std::uint64_t OwnCpuMicros() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return micros(usage.ru_utime) + micros(usage.ru_stime);
}

std::uint64_t ProcessCpuMicros(pid_t pid) {
    const std::optional<std::uint64_t> scheduled = scheduledMicros(pid);
    return scheduled ? *scheduled : tickedMicros(pid);
}
