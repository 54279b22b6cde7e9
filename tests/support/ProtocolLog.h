// Reading the protocol log a Wayland client writes to standard error with
// WAYLAND_DEBUG=client: which events it was told of, so that a test waits for
// an event rather than for a time.
#pragma once

#include <cstddef>
#include <string>

// How many times the log tells an event of an interface's objects, e.g.
// ("wl_pointer", "enter"); `events` may name several ("enter|motion").
std::size_t CountEvents(const std::string& log, const std::string& interface, const std::string& events);
// The log's lines of those events, to show in a failure.
std::string EventLines(const std::string& log, const std::string& interface, const std::string& events);
