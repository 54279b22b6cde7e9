// The platform's messages begin with the program's name, which the executable
// gives at start; the unit tests run the platform without it, so they give it
// here, once, before any test.
#include <gtest/gtest.h>

#include "winapi/ProgramName.h"

namespace {

class ProgramNameEnvironment : public ::testing::Environment {
public:
    void SetUp() override { SetProgramIdentity({"vorlanta", "Vorlanta", "vorlanta"}); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ProgramNameEnvironment);

}  // namespace
