// One copy of a program per user and display. Where the original system told
// a program whether another instance of its module ran, this holds a name
// that lives exactly as long as the program and leaves nothing behind.
#pragma once

#include <string>

// True when another copy of the module runs for this user on the display that
// `displayIdentity` names (text that is the same for every name of one
// display); otherwise this copy now holds the lock. When the lock cannot be
// taken for any other reason the program says so on standard error and runs.
bool PreviousInstanceRunning(const std::string& moduleName, const std::string& displayIdentity);
// Gives the lock up (at program end).
void ReleaseInstance();
