// The run-time library's pseudo-random generator.
#pragma once

#include <cstdint>

// Seeds the generator from the display's time of day.
void Randomize();
// An integer from 0 to range - 1, all equally likely; 0 when range is not positive.
std::int32_t Random(std::int32_t range);
