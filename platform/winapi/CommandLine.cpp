/*
 * Keeps the program's path and its arguments as one blank-joined string, and splits that string
 * afresh on each ParamCount or ParamStr call, so an argument that held a blank counts as two.
 */
#include "winapi/CommandLine.h"

#include <string_view>
#include <vector>

namespace {

struct CommandLine {
    std::string program;
    std::string text;
};

CommandLine& commandLine() {
    static CommandLine line;
    return line;
}

bool isSeparator(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

std::vector<std::string> split(std::string_view text) {
    // Text after an embedded NUL is ignored; runs of separators yield no empty arguments, so " a
    // b" gives "a" and "b".
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> arguments;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSeparator(text[i])) ++i;
        std::size_t start = i;
        while (i < text.size() && !isSeparator(text[i])) ++i;
        if (i > start) arguments.emplace_back(text.substr(start, i - start));
    }
    return arguments;
}

}  // namespace

void SetCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    if (argc > 0) line.program = argv[0];
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line.text += ' ';
        line.text += argv[i];
    }
    commandLine() = line;
}

int ParamCount() { return static_cast<int>(split(commandLine().text).size()); }

std::string ParamStr(int index) {
    if (index == 0) return commandLine().program;
    std::vector<std::string> arguments = split(commandLine().text);
    // Negative indexes and those past the count give an empty string.
    if (index < 0 || index > static_cast<int>(arguments.size())) return {};
    // Argument 1 is the first element, hence the minus one.
    return arguments[static_cast<std::size_t>(index) - 1];
}
