/*
 * Checks the command-line helpers. SetArguments puts a fixed program path in front of the test
 * arguments and hands that argv to SetCommandLine. Each test then reads the result back through
 * ParamCount and ParamStr. The cases fix four rules. The arguments are joined and split again at
 * runs of bytes 1 to 32. Quotes group nothing. Each C string stops at its first NUL. ParamStr
 * gives an empty string for any index outside 0..ParamCount.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "winapi/CommandLine.h"

namespace {

// argv as the system hands it over: C strings, each ending at its first NUL.
void SetArguments(const std::vector<const char*>& arguments) {
    // Element 0 is the program path, so ParamStr(0) returns it and the test arguments begin at
    // index 1.
    std::vector<const char*> argv{"/usr/bin/vorlanta"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    SetCommandLine(static_cast<int>(argv.size()), argv.data());
}

// Bytes above 32, such as \x7F and \xA0, stay inside an argument. An element like "\0/S" ends at
// its NUL and adds no parameter at all.
TEST(CommandLineTest, TheLineIsSplitAtRunsOfCharactersOneTo32WithoutQuoting) {
    const struct {
        std::vector<const char*> argv;
        std::vector<std::string> arguments;
    } cases[] = {
        {{}, {}},
        {{""}, {}},
        {{" ", "\t\r\n", "\x01\x1F"}, {}},
        {{"/S"}, {"/S"}},
        {{"/s"}, {"/s"}},
        {{"  \t/S"}, {"/S"}},
        {{"/S", "extra"}, {"/S", "extra"}},
        {{"/S extra\tmore"}, {"/S", "extra", "more"}},
        {{"-s"}, {"-s"}},
        {{"S"}, {"S"}},
        {{"/S2"}, {"/S2"}},
        {{"/SS"}, {"/SS"}},
        {{"\"/S\""}, {"\"/S\""}},
        {{"\"/S", "x\""}, {"\"/S", "x\""}},
        {{"x", "/S"}, {"x", "/S"}},
        {{"", "", "/S"}, {"/S"}},
        {{"\x7F/S\xA0"}, {"\x7F/S\xA0"}},
        {{"/S\0 ignored"}, {"/S"}},
        {{"\0/S"}, {}},
    };
    for (const auto& c : cases) {
        SetArguments(c.argv);
        SCOPED_TRACE(testing::PrintToString(c.argv));
        ASSERT_EQ(ParamCount(), static_cast<int>(c.arguments.size()));
        for (std::size_t i = 0; i < c.arguments.size(); ++i)
            EXPECT_EQ(ParamStr(static_cast<int>(i) + 1), c.arguments[i]);
        // One past the last parameter must give an empty string, not fail.
        EXPECT_EQ(ParamStr(ParamCount() + 1), "");
    }
}

TEST(CommandLineTest, ParamStrZeroIsTheProgramPath) {
    SetArguments({"/S"});
    EXPECT_EQ(ParamStr(0), "/usr/bin/vorlanta");
    EXPECT_EQ(ParamStr(-1), "");
}

TEST(CommandLineTest, TheArgumentsAreJoinedByBlanksBeforeTheSplit) {
    // The empty third argument adds nothing, and "a b" splits in two, so four arguments still give
    // four parameters: /S, a, b, c.
    SetArguments({"/S", "a b", "", "c"});
    ASSERT_EQ(ParamCount(), 4);
    EXPECT_EQ(ParamStr(1), "/S");
    EXPECT_EQ(ParamStr(2), "a");
    EXPECT_EQ(ParamStr(3), "b");
    EXPECT_EQ(ParamStr(4), "c");
}

TEST(CommandLineTest, WithoutArgvThereIsNoProgramAndNoArgument) {
    // A zero count with a null argv leaves no program path behind.
    SetCommandLine(0, nullptr);
    EXPECT_EQ(ParamStr(0), "");
    EXPECT_EQ(ParamCount(), 0);
}

}  // namespace
