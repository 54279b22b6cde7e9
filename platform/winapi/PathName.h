// How the system's file names separate their folders: Windows takes both
// slashes and a drive's colon, POSIX only the slash (a backslash is an
// ordinary character of a name there).
#pragma once

#include <string_view>

// True when the name says where the file is, rather than being a bare file
// name to be looked up in the Windows directory.
bool NamesAFolder(std::string_view fileName);

// The part of a path after its last separator: the file's own name.
std::string_view FileNamePart(std::string_view path);
