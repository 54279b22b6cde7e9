#include "winapi/ProgramName.h"

#include <cstdio>

namespace {
display::ProgramIdentity& identity() {
    static display::ProgramIdentity current{"program", "Program", "program"};
    return current;
}
}  // namespace

void SetProgramIdentity(const display::ProgramIdentity& programIdentity) { identity() = programIdentity; }

const std::string& ProgramName() { return identity().name; }

const std::string& ProgramClassName() { return identity().className; }

// Plain stdio: it still writes when the process has no descriptor left to spare.
void ReportOnStderr(std::string_view text) {
    std::fprintf(stderr, "%s: %.*s\n", identity().name.c_str(), static_cast<int>(text.size()), text.data());
}
