/*
 * Asks `holds` on the steady clock, sleeping `step` between tries, and returns false once
 * `patience` has passed without it holding.
 */
#include "support/Eventually.h"

#include <thread>

bool Eventually(const std::function<bool()>& holds, std::chrono::milliseconds patience,
                std::chrono::milliseconds step) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (!holds()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(step);
    }
    return true;
}
