/*
 * Turns Windows' screen saver switches into a SaverCommand. Only the first argument's switch
 * counts, plus the second argument for /p and /l. Handles go through WindowHandle, where 0 means
 * none, so a handle of "0" is rejected like malformed text.
 */
#include "app/SaverCommand.h"

#include <charconv>
#include <string_view>

#include "winapi/CommandLine.h"

namespace {

// A window handle in decimal, all of the text; 0 for anything else.
std::uintptr_t WindowHandle(std::string_view text) {
    std::uintptr_t handle = 0;
    // from_chars takes no sign or blanks. A value too large for uintptr_t sets an error and gives
    // 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), handle);
    // The whole text must be digits: "123x" gives 0.
    return error == std::errc{} && end == text.data() + text.size() ? handle : 0;
}

// Lowers ASCII letters only.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::optional<SaverCommand> ReadSaverCommand(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return SaverCommand{SaverAction::Settings};
    const std::string_view first = arguments[0];
    // A bare "/" or a first argument without a slash or dash, such as "S", is not a saver command.
    if (first.size() < 2 || (first[0] != '/' && first[0] != '-')) return std::nullopt;
    const char letter = Lower(first[1]);
    const std::string_view rest = first.substr(2);
    // A non-empty rest rejects the switch: "/S" and "-s" match, "/sx" does not.
    if (rest.empty() && letter == 's') return SaverCommand{SaverAction::Saver};
    if (rest.empty() && letter == 'a') return SaverCommand{SaverAction::End};
    if (letter == 'c' && rest.empty()) return SaverCommand{SaverAction::Settings};
    // A bad owner, such as "/c:0" or "/c:abc", gives no command rather than an unowned dialog.
    if (letter == 'c' && rest.starts_with(':')) {
        const std::uintptr_t owner = WindowHandle(rest.substr(1));
        if (owner != 0) return SaverCommand{SaverAction::Settings, owner};
        return std::nullopt;
    }
    // "/p" without a valid second argument falls through to no command.
    if ((letter == 'p' || letter == 'l') && rest.empty() && arguments.size() > 1) {
        const std::uintptr_t host = WindowHandle(arguments[1]);
        if (host != 0) return SaverCommand{SaverAction::Preview, host};
    }
    return std::nullopt;
}

std::optional<SaverCommand> ProgramSaverCommand() {
#ifdef _WIN32
    std::vector<std::string> arguments;
    for (int i = 1; i <= ParamCount(); ++i) arguments.push_back(ParamStr(i));
    return ReadSaverCommand(arguments);
#else
    return std::nullopt;
#endif
}
