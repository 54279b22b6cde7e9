#include <windows.h>

#include "display/Wakeup.h"

namespace display {

namespace {
// Never closed: a handler on another thread may set it at any time.
HANDLE event = nullptr;
}  // namespace

void prepareWakeups() {
    if (!event) event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

void wakeWaits() {
    if (event) SetEvent(event);
}

void clearWakeups() {
    if (event) ResetEvent(event);
}

void* wakeupEvent() { return event; }

}  // namespace display
