// Which X server a display name reaches, as text that stays the same for
// every way of writing the name of one server. This header is free of X
// headers so that the program's entry routine can include it.
#pragma once

#include <string>

namespace display {

// For "[protocol/][host]:number[.screen]": the host and the display number,
// the screen left out (every screen of a server is one display). An empty
// host, "unix", the protocol "unix" and a host that resolves to loopback
// addresses only are this machine; another host is named by its lowest
// address, or by its lower-case name when it does not resolve. A name of
// another form is kept as it is written, so that it still names one lock.
std::string X11DisplayIdentity(const std::string& displayName);

}  // namespace display
