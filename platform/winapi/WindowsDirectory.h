// Where the original system kept its settings files. Here it is a per-user
// folder, so that each account has its own settings.
#pragma once

#include <string>

// $WINDIR when set to an absolute path, else $XDG_CONFIG_HOME when set to an
// absolute path, else the home folder's ".config". Never ends with a slash.
// A relative $WINDIR is reported once on standard error.
std::string GetWindowsDirectory();

// Creates the Windows directory and any missing folder above it ($HOME/.config
// does not exist on a fresh account). False, with errno set, when it cannot
// be made.
bool MakeWindowsDirectory();

#ifdef _WIN32
// The system's own Windows directory, where older copies of the program kept
// their settings file.
std::string SystemWindowsDirectory();
#endif

// The value of an environment variable, empty when it is unset.
std::string NonEmptyEnv(const char* name);
