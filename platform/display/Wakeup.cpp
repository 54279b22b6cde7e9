#include "display/Wakeup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace display {

namespace {
// Read end, write end. Plain ints, never freed: a handler may use them at any time.
int ends[2] = {-1, -1};
}  // namespace

// Neither end blocks: a full pipe already wakes, and emptying stops at the end.
void prepareWakeups() {
    if (ends[0] < 0 && pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) ends[0] = ends[1] = -1;
}

void wakeWaits() {
    if (ends[1] < 0) return;
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] auto written = write(ends[1], &byte, 1);
    errno = saved;
}

void clearWakeups() {
    if (ends[0] < 0) return;
    char bytes[64];
    while (read(ends[0], bytes, sizeof bytes) > 0) {}
}

int wakeupDescriptor() { return ends[0]; }

}  // namespace display
