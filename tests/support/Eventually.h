// Waiting in real time for something another process or the X server does:
// asking again and again until it holds or the patience has run out.
#pragma once

#include <chrono>
#include <functional>

// True once `holds` returns true; false if it still does not when `patience`
// has passed. `holds` is asked first at once, then every `step`.
bool Eventually(const std::function<bool()>& holds, std::chrono::milliseconds patience,
                std::chrono::milliseconds step = std::chrono::milliseconds(10));
