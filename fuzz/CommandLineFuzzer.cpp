// The command line is the saver's only input before any window exists: the
// desktop passes "/s", "/c" or "/p <handle>", but anyone can pass anything.
//
// The input is read as pieces of two bytes, a kind and a value, from which an
// argv is built: a byte of a word (any byte from 33 to 255), a separator (one
// of the table below), or the start of the next argument. The words put in are
// what the split must give back, in order.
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

// Every character from 1 to 32 separates arguments; there is no quoting.
constexpr std::string_view separators =
    "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10"
    "\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F\x20";
constexpr int firstWordByte = 33;
constexpr int wordBytes = 256 - firstWordByte;

struct Line {
    std::vector<std::string> arguments;  // after the program's path
    std::vector<std::string> words;      // what the pieces put in
};

class LineBuilder {
public:
    void addWordByte(char byte) {
        if (!inWord_) line_.words.emplace_back();
        line_.words.back() += byte;
        append(byte);
        inWord_ = true;
    }
    void addSeparator(char byte) {
        append(byte);
        inWord_ = false;
    }
    // The program gets the arguments joined by a blank, which ends a word too.
    void startArgument() {
        line_.arguments.emplace_back();
        inWord_ = false;
    }
    const Line& line() const { return line_; }

private:
    void append(char byte) {
        if (line_.arguments.empty()) line_.arguments.emplace_back();
        line_.arguments.back() += byte;
    }

    Line line_;
    bool inWord_ = false;
};

Line LineOf(std::string_view input) {
    LineBuilder builder;
    for (std::size_t i = 0; i + 1 < input.size(); i += 2) {
        const auto value = static_cast<unsigned char>(input[i + 1]);
        switch (static_cast<unsigned char>(input[i]) % 3) {
            case 0: builder.addWordByte(static_cast<char>(firstWordByte + value % wordBytes)); break;
            case 1: builder.addSeparator(separators[value % separators.size()]); break;
            default: builder.startArgument(); break;
        }
    }
    return builder.line();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Line line = LineOf({reinterpret_cast<const char*>(data), size});
    std::vector<const char*> argv{programPath};
    for (const std::string& argument : line.arguments) argv.push_back(argument.c_str());
    SetCommandLine(static_cast<int>(argv.size()), argv.data());

    const int count = ParamCount();
    FuzzCheck(count == static_cast<int>(line.words.size()), "ParamCount is not the number of words put in");
    FuzzCheck(ParamStr(0) == programPath, "ParamStr(0) is not the program's path");
    for (int i = 1; i <= count; ++i) {
        FuzzCheck(ParamStr(i) == line.words[static_cast<std::size_t>(i) - 1], "ParamStr is not the word put in");
    }
    for (int outside : {-1, INT_MIN, count + 1, count + 2, INT_MAX}) {
        FuzzCheck(ParamStr(outside).empty(), "ParamStr outside the arguments is not empty");
    }
    return 0;
}
