/*
 * Checks how ReadSaverCommand turns command-line arguments into a saver action. Switches may be in
 * either case and start with / or -, and a window number may follow a colon or come as the next
 * argument. Anything it does not recognise gives nullopt.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/SaverCommand.h"

namespace {

struct CommandCase {
    std::vector<std::string> arguments;
    // nullopt: the arguments are no switch this reader knows.
    std::optional<SaverCommand> command;
};

// No arguments and a bare /c both mean Settings, and extra arguments after /s or /a are ignored; a
// missing, zero, negative, non-numeric or overflowing window number makes the whole command
// unknown.
const CommandCase kCases[] = {
    {{}, SaverCommand{SaverAction::Settings}},
    {{"/s"}, SaverCommand{SaverAction::Saver}},
    {{"/S"}, SaverCommand{SaverAction::Saver}},
    {{"-s"}, SaverCommand{SaverAction::Saver}},
    {{"/s", "extra"}, SaverCommand{SaverAction::Saver}},
    {{"/c"}, SaverCommand{SaverAction::Settings}},
    {{"/C:132456"}, SaverCommand{SaverAction::Settings, 132456}},
    {{"-c:7"}, SaverCommand{SaverAction::Settings, 7}},
    {{"/p", "65552"}, SaverCommand{SaverAction::Preview, 65552}},
    {{"/P", "65552"}, SaverCommand{SaverAction::Preview, 65552}},
    {{"/l", "9"}, SaverCommand{SaverAction::Preview, 9}},
    {{"/a"}, SaverCommand{SaverAction::End}},
    {{"/A", "123"}, SaverCommand{SaverAction::End}},
    // Anything else is left to the program's own rule.
    {{"/p"}, std::nullopt},
    {{"/p", "0"}, std::nullopt},
    {{"/p", "12ab"}, std::nullopt},
    {{"/p", "-5"}, std::nullopt},
    {{"/p", "99999999999999999999999"}, std::nullopt},
    {{"/c:"}, std::nullopt},
    {{"/c:x"}, std::nullopt},
    {{"/sx"}, std::nullopt},
    {{"s"}, std::nullopt},
    {{"/"}, std::nullopt},
    {{"--root"}, std::nullopt},
    {{"/x"}, std::nullopt},
};

TEST(SaverCommandTest, ReadsWindowsSwitchesAndLeavesTheRestToTheProgramsRule) {
    for (const CommandCase& c : kCases) {
        std::string shown;
        // The cases have no names, so the failure message lists the arguments instead.
        for (const std::string& argument : c.arguments) shown += argument + " ";
        EXPECT_EQ(ReadSaverCommand(c.arguments), c.command) << shown;
    }
}

}  // namespace
