// The end of the session asks the loop to end as a termination signal does on
// the other systems, and wakes the display's wait.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>

#include "display/Wakeup.h"
#include "support/Eventually.h"
#include "winapi/Signals.h"

namespace {

using namespace std::chrono_literals;

bool Set(void* event) { return WaitForSingleObject(static_cast<HANDLE>(event), 0) == WAIT_OBJECT_0; }

TEST(SignalsWin32Test, TheSessionsEndRequestsTheEndAndWakesTheWait) {
    WatchTerminationSignals();
    ASSERT_NE(display::wakeupEvent(), nullptr);
    EXPECT_FALSE(Set(display::wakeupEvent()));
    HWND window = nullptr;
    ASSERT_TRUE(Eventually([&] { return (window = FindWindowW(L"SessionEndWatch", nullptr)) != nullptr; }, 10s));
    // Windows asks every top-level window first; only an end that happens
    // counts.
    EXPECT_EQ(SendMessageW(window, WM_QUERYENDSESSION, 0, 0), TRUE);
    PostMessageW(window, WM_ENDSESSION, FALSE, 0);
    EXPECT_FALSE(Eventually([] { return TerminationSignalPending(); }, 200ms));
    PostMessageW(window, WM_ENDSESSION, TRUE, 0);
    ASSERT_TRUE(Eventually([] { return TerminationSignalPending(); }, 10s));
    EXPECT_TRUE(Set(display::wakeupEvent()));
    EXPECT_TRUE(TakeTerminationRequest());
    EXPECT_FALSE(Set(display::wakeupEvent()));
    EXPECT_FALSE(TakeTerminationRequest());
}

}  // namespace
