// The command line as the original system handed it to a program: one string
// of the arguments, split at runs of characters 1 to 32, with no quoting.
#pragma once

#include <string>

// Rebuilds the command line from argv: the arguments after the program's
// path, joined by blanks.
void SetCommandLine(int argc, const char* const* argv);
int ParamCount();
// ParamStr(0) is the program's path; past the last argument, the text is empty.
std::string ParamStr(int index);
