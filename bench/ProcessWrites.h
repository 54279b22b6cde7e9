// How many times this process has written to a file or socket, as /proc
// counts it: for a program that talks only to its display server, one write
// for each burst of requests it sends.
#pragma once

#include <cstdint>

std::uint64_t OwnWrites();
