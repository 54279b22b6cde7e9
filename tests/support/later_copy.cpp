// A later copy of the program, started afresh: it asks COPIES times whether a
// copy of MODULE already runs on DISPLAY, with no more than DESCRIPTORS open
// descriptors when that is given.
//
//   later_copy MODULE DISPLAY COPIES [DESCRIPTORS]
//
// Exits 1 when every question found a copy running, 0 when none did, 2 when
// some did, 64 for a wrong command line. A test that holds the lock starts
// this rather than forking: a fork copies only the forking thread, so a lock
// that the holder's answering thread held at that moment (the sanitizer's
// allocator's, for one) would stay held in the child for ever.
#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "winapi/Instance.h"
#include "winapi/ProgramName.h"

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: later_copy MODULE DISPLAY COPIES [DESCRIPTORS]\n");
        return 64;
    }
    SetProgramIdentity({"vorlanta", "Vorlanta", "vorlanta"});
    // Only the questions are limited: the leak checker of a sanitized build
    // needs descriptors of its own at the end.
    rlimit usual{};
    getrlimit(RLIMIT_NOFILE, &usual);
    if (argc == 5) {
        const rlimit limited{std::stoul(argv[4]), usual.rlim_max};
        setrlimit(RLIMIT_NOFILE, &limited);
    }
    const int copies = std::stoi(argv[3]);
    int running = 0;
    for (int copy = 0; copy < copies; ++copy) running += PreviousInstanceRunning(argv[1], argv[2]) ? 1 : 0;
    setrlimit(RLIMIT_NOFILE, &usual);
    if (running == 0) return 0;
    return running == copies ? 1 : 2;
}
