#include "winapi/ProgramName.h"

#include <cstdio>

namespace {
std::string& name() {
    static std::string current = "program";
    return current;
}
}  // namespace

void SetProgramName(std::string programName) { name() = std::move(programName); }

const std::string& ProgramName() { return name(); }

// Plain stdio: it still writes when the process has no descriptor left to spare.
void ReportOnStderr(std::string_view text) {
    std::fprintf(stderr, "%s: %.*s\n", name().c_str(), static_cast<int>(text.size()), text.data());
}
