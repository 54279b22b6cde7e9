// Telling a shortage of file descriptors from the failure it causes. Libraries
// that cannot open a file for want of a descriptor report something else (no
// display, no font), which sends the user looking in the wrong place.
#pragma once

#include <string>

namespace display {

// The system's text for the reason the process cannot open a file right now
// ("Too many open files") when the cause is a full table of descriptors, the
// process's or the system's; empty when a descriptor can be had.
std::string DescriptorShortage();

}  // namespace display
