/*
 * Points the program's settings variable at a test's folder for the object's life: on POSIX the
 * folder is `home` itself, on Windows a fixed subfolder of it.
 */
#include "support/SettingsFolder.h"

#ifdef _WIN32
ScopedSettingsFolder::ScopedSettingsFolder(const std::filesystem::path& home)
    : folder_(home / "Vorlanta"), variable_("APPDATA", home.string()) {}
#else
ScopedSettingsFolder::ScopedSettingsFolder(const std::filesystem::path& home)
    : folder_(home), variable_("WINDIR", home.string()) {}
#endif
