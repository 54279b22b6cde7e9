/*
 * Tells whether the program draws in a window it was given: an X host saver's window from
 * $XSCREENSAVER_WINDOW, or a Windows preview or settings owner from the saver command line.
 */
#include "app/HostSaver.h"

#include <cstdlib>

#include "app/SaverCommand.h"

namespace {

std::uintptr_t WindowFor(SaverAction action) {
    const std::optional<SaverCommand> command = ProgramSaverCommand();
    // Gives 0 unless the action matches, so "/c:123" gives 123 to SettingsOwner but 0 to
    // PreviewWindow.
    return command && command->action == action ? command->window : 0;
}

}  // namespace

std::string HostSaverWindow() {
    const char* window = std::getenv("XSCREENSAVER_WINDOW");
    return window ? window : "";
}

bool InsideHostSaver() { return !HostSaverWindow().empty() || PreviewWindow() != 0; }

std::uintptr_t PreviewWindow() { return WindowFor(SaverAction::Preview); }

std::uintptr_t SettingsOwner() { return WindowFor(SaverAction::Settings); }
