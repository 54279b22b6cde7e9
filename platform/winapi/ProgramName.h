// The names by which the program signs what it says on standard error and
// names its own folder, given once at start by the executable, as the
// original system knew a program by its module.
#pragma once

#include <string>
#include <string_view>

#include "display/Display.h"

void SetProgramIdentity(const display::ProgramIdentity& identity);
// What begins its messages.
const std::string& ProgramName();
// Its class, and the name of a folder of its own.
const std::string& ProgramClassName();
// Writes "name: text" and a new line on standard error.
void ReportOnStderr(std::string_view text);
