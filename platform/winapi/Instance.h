// One copy of a program per user and display. Where the original system told
// a program whether another instance of its module ran, this takes an
// advisory lock that lives as long as the program.
#pragma once

#include <string>

// True when another copy of the module runs on this display for this user;
// otherwise this copy now holds the lock.
bool PreviousInstanceRunning(const std::string& moduleName);
// Gives the lock up (at program end).
void ReleaseInstance();
