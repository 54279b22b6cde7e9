// Finding a file by its path without being led elsewhere by a symbolic link
// that another user could have planted or swapped. Every step is looked up
// from the folder opened before it, so no path is looked up twice.
#pragma once

#include <sys/stat.h>

#include <string>

#include "winapi/FileDescriptor.h"

struct FoundFile {
    int error = 0;               // 0, or why the path cannot be used
    bool untrustedLink = false;  // the error is a link the program will not follow
    UniqueFd folder;             // the folder that holds the file, for lookups only
    std::string name;            // the file's name in it, never a symbolic link
    bool exists = false;
    bool strangersFile = false;  // it belongs to another user (not root) and others can write its folder
    struct stat status {};       // as found, when it exists
};

// Follows a symbolic link only when the link belongs to the running user or
// root and neither it nor any folder on the way to it can be renamed or
// replaced by anyone else: the folders belong to the user or root and others
// cannot write to them, or they are sticky and the entry is the user's or
// root's. The last step need not exist: a missing file is found with
// exists false, ready to be created in `folder`.
FoundFile FindTrusted(const std::string& path);
