// Windows' screen saver command line: what the screen saver settings and the
// desktop start a saver with. Its switches take a slash or a dash, in either
// case; a window is given by its handle in decimal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class SaverAction {
    Saver,     // /s: cover the screen
    Settings,  // /c, /c:HWND or nothing: the settings dialog, owned by the window when one is given
    Preview,   // /p HWND or /l HWND: the figure inside that window, as in a host saver's
    End,       // /a: change the password, which the saver has none of
};

struct SaverCommand {
    SaverAction action = SaverAction::Settings;
    std::uintptr_t window = 0;  // the dialog's owner or the preview's host; 0 for none
    bool operator==(const SaverCommand&) const = default;
};

// The command that the arguments after the program's path give; empty for
// any other arguments, which keep the program's own rule.
std::optional<SaverCommand> ReadSaverCommand(const std::vector<std::string>& arguments);

// The command of the program's own command line on Windows; always empty on
// other systems, which start their savers otherwise.
std::optional<SaverCommand> ProgramSaverCommand();
