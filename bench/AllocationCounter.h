// How many times the benchmark binary allocated from the heap. The binary
// replaces the global operator new, so every allocation anywhere in the
// program code it links is counted.
#pragma once

#include <cstdint>

std::uint64_t AllocationCount();
