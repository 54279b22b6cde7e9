/*
 * Checks that identity::ProgramIdentityOf turns a module name into a display identity: name and
 * appId come out in lower case and className with only its first letter upper case, so "VORLANTA"
 * and "vorlanta" give the same, "X" gives x, X, x, and an empty module gives all three empty.
 */
#include <gtest/gtest.h>

#include "app/Identity.h"

namespace {
struct IdentityCase {
    const char* module;
    display::ProgramIdentity identity;
};
void PrintTo(const IdentityCase& c, std::ostream* os) { *os << '"' << c.module << '"'; }
}  // namespace

class ProgramIdentityTest : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(ProgramIdentityTest, ModuleNameGivesTheNameClassAndAppId) {
    const display::ProgramIdentity identity = identity::ProgramIdentityOf(GetParam().module);
    EXPECT_EQ(identity.name, GetParam().identity.name);
    EXPECT_EQ(identity.className, GetParam().identity.className);
    EXPECT_EQ(identity.appId, GetParam().identity.appId);
}

INSTANTIATE_TEST_SUITE_P(Modules, ProgramIdentityTest,
                         ::testing::Values(IdentityCase{"VORLANTA", {"vorlanta", "Vorlanta", "vorlanta"}},
                                           IdentityCase{"vorlanta", {"vorlanta", "Vorlanta", "vorlanta"}},
                                           IdentityCase{"X", {"x", "X", "x"}}, IdentityCase{"", {"", "", ""}}));
