// The command line is the saver's only input before any window exists: the
// desktop passes "/s", "/c" or "/p <handle>", but anyone can pass anything.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "winapi/CommandLine.h"

namespace {

constexpr const char* programPath = "/usr/bin/vorlanta";

// argv as the kernel lays it out: NUL-terminated strings one after another.
std::vector<std::string> ArgumentsOf(std::string_view input) {
    std::vector<std::string> arguments;
    for (std::size_t start = 0; start <= input.size();) {
        std::size_t nul = std::min(input.find('\0', start), input.size());
        arguments.emplace_back(input.substr(start, nul - start));
        start = nul + 1;
    }
    return arguments;
}

bool IsSeparator(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

// Maximal runs of bytes above 32 before the first NUL.
std::vector<std::string> ReferenceParameters(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> parameters;
    std::string run;
    for (char c : text) {
        if (!IsSeparator(c)) {
            run += c;
        } else if (!run.empty()) {
            parameters.push_back(run);
            run.clear();
        }
    }
    if (!run.empty()) parameters.push_back(run);
    return parameters;
}

std::string Joined(const std::vector<std::string>& arguments) {
    std::string text;
    for (std::size_t i = 0; i < arguments.size(); ++i) text += (i > 0 ? " " : "") + arguments[i];
    return text;
}

void CheckParameter(const std::string& parameter, const std::string& expected) {
    FuzzCheck(!parameter.empty(), "ParamStr gave an empty parameter within the count");
    for (char c : parameter) FuzzCheck(!IsSeparator(c), "ParamStr gave a parameter holding a separator");
    FuzzCheck(parameter == expected, "ParamStr differs from the reference split");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments = ArgumentsOf({reinterpret_cast<const char*>(data), size});
    std::vector<const char*> argv{programPath};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    SetCommandLine(static_cast<int>(argv.size()), argv.data());

    std::vector<std::string> expected = ReferenceParameters(Joined(arguments));
    const int count = ParamCount();
    FuzzCheck(count == static_cast<int>(expected.size()), "ParamCount differs from the reference split");
    FuzzCheck(ParamStr(0) == programPath, "ParamStr(0) is not the program's path");
    for (int i = 1; i <= count; ++i) CheckParameter(ParamStr(i), expected[static_cast<std::size_t>(i) - 1]);
    for (int past : {count + 1, count + 2, INT_MAX}) {
        FuzzCheck(ParamStr(past).empty(), "ParamStr past the count is not empty");
    }
    return 0;
}
