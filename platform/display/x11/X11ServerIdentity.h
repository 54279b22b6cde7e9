// Which X server a display name reaches, told by the server itself: two
// names that reach one server in any way (its local socket, a loopback
// address, the machine's own network address, a forwarded port) give one
// identity. This header is free of X headers so that the program's entry
// routine can include it.
#pragma once

#include <string>

namespace display {

// The token that the server keeps on its root window in the property
// `<programName>_SERVER`, put there by the first copy of the program that
// asked. Where the server cannot be reached the identity comes from the
// name alone (X11DisplayIdentity), and the opening of the display that
// follows reports why. The connection that asks stays open while the program runs.
std::string X11ServerIdentity(const std::string& displayName, const std::string& programName);

}  // namespace display
