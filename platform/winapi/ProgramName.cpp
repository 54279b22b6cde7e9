#include "winapi/ProgramName.h"

#include <iostream>

namespace {
std::string& name() {
    static std::string current = "program";
    return current;
}
}  // namespace

void SetProgramName(std::string programName) { name() = std::move(programName); }

const std::string& ProgramName() { return name(); }

void ReportOnStderr(std::string_view text) { std::cerr << name() << ": " << text << '\n'; }
