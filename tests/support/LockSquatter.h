// Another user's program that took the name of the program's one-copy lock
// first, and a way to learn that name from a running copy.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// The names of the abstract sockets that the process `pid` has open, without
// the leading NUL.
std::vector<std::string> AbstractSocketNames(pid_t pid);

class LockSquatter {
public:
    // Binds the abstract name in a process of user `uid`, listening there as a
    // copy of the program would or not; throws when it cannot.
    LockSquatter(const std::string& name, uid_t uid, bool listens);
    ~LockSquatter();
    LockSquatter(const LockSquatter&) = delete;
    LockSquatter& operator=(const LockSquatter&) = delete;

private:
    void end();

    pid_t pid_ = -1;
};
