#include <gtest/gtest.h>

#include <string>

#include "display/x11/X11DisplayIdentity.h"

using display::X11DisplayIdentity;

namespace {
struct NamePair {
    std::string first;
    std::string second;
    bool sameServer;
};
void PrintTo(const NamePair& c, std::ostream* os) {
    *os << '"' << c.first << "\" and \"" << c.second << '"' << (c.sameServer ? " same" : " differ");
}
}  // namespace

class X11DisplayIdentityTest : public ::testing::TestWithParam<NamePair> {};

TEST_P(X11DisplayIdentityTest, TwoNamesOfOneServerShareAnIdentityAndOthersDoNot) {
    const NamePair& c = GetParam();
    if (c.sameServer) {
        EXPECT_EQ(X11DisplayIdentity(c.first), X11DisplayIdentity(c.second));
    } else {
        EXPECT_NE(X11DisplayIdentity(c.first), X11DisplayIdentity(c.second));
    }
}

// Addresses from the ranges kept for documentation (192.0.2.0/24,
// 2001:db8::/32) resolve without asking a name server.
INSTANTIATE_TEST_SUITE_P(
    Names, X11DisplayIdentityTest,
    ::testing::Values(
        // Every screen of one server, and every way to the local socket.
        NamePair{":0", ":0.0", true}, NamePair{":0", ":0.1", true}, NamePair{":0", "unix:0", true},
        NamePair{":0", "unix:0.0", true}, NamePair{":0", "unix/:0", true}, NamePair{":0", ":00", true},
        NamePair{":7", "unix/host.example:7", true},
        // Loopback addresses reach the server of this machine.
        NamePair{":0", "localhost:0", true}, NamePair{":0", "127.0.0.1:0.0", true}, NamePair{":0", "127.1.2.3:0", true},
        NamePair{":0", "[::1]:0", true}, NamePair{":0", "tcp/localhost:0", true},
        // Another display number is another server.
        NamePair{":0", ":1", false}, NamePair{":0", ":10", false}, NamePair{"unix:1", "localhost:2", false},
        // A remote host is its address, whatever the spelling.
        NamePair{"192.0.2.7:0", "192.0.2.7:0.1", true}, NamePair{"192.0.2.7:0", "tcp/192.0.2.7:0", true},
        NamePair{"[2001:db8::1]:3", "[2001:0db8:0:0::1]:3.0", true}, NamePair{"192.0.2.7:0", ":0", false},
        NamePair{"192.0.2.7:0", "192.0.2.8:0", false}, NamePair{"192.0.2.7:0", "192.0.2.7:1", false},
        // Names that do not resolve still tell hosts apart, without regard to case.
        NamePair{"Nowhere.invalid:0", "nowhere.INVALID:0.0", true}, NamePair{"a.invalid:0", "b.invalid:0", false},
        NamePair{"a.invalid:0", ":0", false},
        // Malformed names never share the lock of a real display, nor one another's.
        NamePair{"", ":0", false}, NamePair{":", ":0", false}, NamePair{":x", ":0", false},
        NamePair{":0.x", ":0", false}, NamePair{":0 ", ":0", false}, NamePair{"0", ":0", false},
        NamePair{":x", ":y", false}, NamePair{"", "0", false}));
