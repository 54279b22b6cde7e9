// CPU time, user and system together, in microseconds: of this process, and of
// another one (the X server) as /proc shows it.
#pragma once

#include <sys/types.h>

#include <cstdint>

std::uint64_t OwnCpuMicros();
// To the microsecond where the kernel keeps each thread's scheduled time (the
// sum of user and system time the other figures round to clock ticks), else in
// steps of the kernel's clock tick (usually 10 ms); 0 when the process cannot be read.
std::uint64_t ProcessCpuMicros(pid_t pid);
