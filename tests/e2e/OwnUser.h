// Running the program as an account of its own, so that what it could write
// and what it did write can be told from everything else on the machine.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

struct OwnUser {
    // Run as root, the tests start the program under a user id that no
    // account and no other test uses; otherwise it runs as the tester.
    OwnUser();

    uid_t uid;
    // A launcher for E2EFixture::start that runs the program as `uid`.
    std::vector<std::string> launcher;

    // True when the program runs under an id of its own.
    bool separate() const { return !launcher.empty(); }
    // Makes a folder that belongs to the user, readable by nobody else.
    void makeFolder(const std::filesystem::path& path) const;
    // Everything under `roots` that belongs to the user, links not followed.
    std::set<std::filesystem::path> ownedUnder(const std::vector<std::filesystem::path>& roots) const;
};
