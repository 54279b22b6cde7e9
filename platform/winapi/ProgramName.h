// The name by which the program signs what it says on standard error, given
// once at start by the executable, as the original system knew a program by
// its module.
#pragma once

#include <string>
#include <string_view>

void SetProgramName(std::string name);
const std::string& ProgramName();
// Writes "name: text" and a new line on standard error.
void ReportOnStderr(std::string_view text);
