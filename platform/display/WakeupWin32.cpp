#include <windows.h>

#include "display/Wakeup.h"

namespace display {

namespace {
// Manual reset: it stays set, waking every wait, until clearWakeups. Never
// closed: a console's handler thread may set it at any time.
HANDLE event = nullptr;
}  // namespace

void prepareWakeups() {
    if (event == nullptr) event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

void wakeWaits() {
    if (event != nullptr) SetEvent(event);
}

void clearWakeups() {
    if (event != nullptr) ResetEvent(event);
}

void* wakeupEvent() { return event; }

}  // namespace display
