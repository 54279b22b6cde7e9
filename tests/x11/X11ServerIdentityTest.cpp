#include <gtest/gtest.h>

#include <X11/Xatom.h>

#include <cstdlib>
#include <string>

#include "display/x11/X11DisplayIdentity.h"
#include "display/x11/X11ServerIdentity.h"
#include "support/ScreenProbe.h"

using display::X11ServerIdentity;

namespace {

constexpr const char* kProgram = "VORLANTA_TEST";

class X11ServerIdentityTest : public ::testing::Test {
protected:
    X11ServerIdentityTest() { forget(); }
    ~X11ServerIdentityTest() override { forget(); }

    void forget() {
        XDeleteProperty(probe.get(), probe.root(), probe.atom("VORLANTA_TEST_SERVER"));
        probe.sync();
    }
    void store(const std::string& value) {
        XChangeProperty(probe.get(), probe.root(), probe.atom("VORLANTA_TEST_SERVER"), XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(value.data()), static_cast<int>(value.size()));
        probe.sync();
    }
    std::string stored() {
        Atom type = None;
        const auto bytes = probe.property(probe.root(), "VORLANTA_TEST_SERVER", type);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }

    ScreenProbe probe;
    // ":N" for the test display, whatever screen $DISPLAY names.
    std::string local = std::string(std::getenv("DISPLAY")).substr(0, std::string(std::getenv("DISPLAY")).rfind('.'));
};

// The server keeps a token of its own for every copy that asks, whatever the
// name by which the copy reached it.
TEST_F(X11ServerIdentityTest, EveryNameOfOneServerGetsTheTokenTheServerKeeps) {
    const std::string identity = X11ServerIdentity(local, kProgram);
    const std::string token = stored();
    ASSERT_EQ(token.size(), 32u);
    EXPECT_EQ(identity, "x11 server " + token);
    const std::string number = local.substr(local.rfind(':') + 1);
    for (const std::string& name : {local + ".0", "unix:" + number, "unix/:" + number})
        EXPECT_EQ(X11ServerIdentity(name, kProgram), identity) << name;
}

// Something else in the token's place (another program's text, a value cut
// short or far too long) is replaced by a token of the program's own.
TEST_F(X11ServerIdentityTest, AValueThatIsNoTokenIsReplaced) {
    for (const std::string& planted :
         {std::string("not a token"), std::string(31, 'a'), std::string(1 << 20, 'b'), std::string(32, 'g')}) {
        store(planted);
        const std::string identity = X11ServerIdentity(local, kProgram);
        EXPECT_EQ(identity, "x11 server " + stored()) << planted.size();
        EXPECT_EQ(stored().size(), 32u);
        EXPECT_NE(stored(), planted);
    }
}

TEST_F(X11ServerIdentityTest, AServerThatCannotBeReachedIsNamedByItsAddress) {
    for (const std::string& name : {std::string(":65000"), std::string("no such display")})
        EXPECT_EQ(X11ServerIdentity(name, kProgram), display::X11DisplayIdentity(name)) << name;
}

}  // namespace
