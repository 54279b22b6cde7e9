#include "winapi/ProfileText.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// ---- The text of a profile: lines of bytes, any of which may be NUL. ----

struct Line {
    std::size_t begin;
    std::size_t contentEnd;  // where "\n" or "\r\n" starts
    std::size_t end;         // past the line end
};

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    for (std::size_t begin = 0; begin < text.size();) {
        std::size_t newline = text.find('\n', begin);
        if (newline == std::string_view::npos) {
            lines.push_back({begin, text.size(), text.size()});
            break;
        }
        std::size_t contentEnd = newline > begin && text[newline - 1] == '\r' ? newline - 1 : newline;
        lines.push_back({begin, contentEnd, newline + 1});
        begin = newline + 1;
    }
    return lines;
}

std::string_view Content(std::string_view text, const Line& line) {
    return text.substr(line.begin, line.contentEnd - line.begin);
}

// New lines follow the file's own style, so a file edited on another system
// keeps its line ends.
std::string_view LineEndStyle(std::string_view text, const std::vector<Line>& lines) {
    for (const Line& line : lines) {
        if (line.end != line.contentEnd) return text.substr(line.contentEnd, line.end - line.contentEnd);
    }
    return "\n";
}

std::string_view TrimBlanks(std::string_view s) {
    std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

// Lines that are neither a section header nor "key=value" (comments, junk)
// are Other: skipped when reading and kept untouched when writing.
enum class LineKind { Other, Section, Entry };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;
    std::string_view value;
};

ParsedLine ParseLine(std::string_view content) {
    std::string_view trimmed = TrimBlanks(content);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') return {};
    if (trimmed.front() == '[') {
        std::size_t close = trimmed.find(']');
        if (close == std::string_view::npos) return {};
        return {LineKind::Section, TrimBlanks(trimmed.substr(1, close - 1)), {}};
    }
    std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) return {};
    std::string_view name = TrimBlanks(trimmed.substr(0, equals));
    if (name.empty()) return {};
    return {LineKind::Entry, name, TrimBlanks(trimmed.substr(equals + 1))};
}

// Where a key is, or where it would go: after the last entry of the first
// matching section (or its header), ahead of the comments and blank lines
// that usually introduce the next section.
struct KeyLocation {
    std::optional<std::size_t> section;
    std::optional<std::size_t> entry;
    std::size_t lastEntry = 0;
    std::string_view value;
};

KeyLocation FindKey(std::string_view text, const std::vector<Line>& lines, std::string_view section,
                    std::string_view key) {
    KeyLocation found;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ParsedLine parsed = ParseLine(Content(text, lines[i]));
        if (!found.section) {
            if (parsed.kind == LineKind::Section && SameName(parsed.name, section)) {
                found.section = found.lastEntry = i;
            }
        } else if (parsed.kind == LineKind::Section) {
            break;
        } else if (parsed.kind == LineKind::Entry) {
            if (SameName(parsed.name, key)) {
                found.entry = i;
                found.value = parsed.value;
                break;
            }
            found.lastEntry = i;
        }
    }
    return found;
}

}  // namespace

std::optional<std::string_view> ProfileValue(std::string_view text, std::string_view section, std::string_view key) {
    KeyLocation found = FindKey(text, SplitLines(text), section, key);
    if (!found.entry) return std::nullopt;
    return found.value;
}

std::string WithProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value) {
    std::vector<Line> lines = SplitLines(text);
    std::string eol(LineEndStyle(text, lines));
    std::string entry = std::string(key) + "=" + std::string(value);
    KeyLocation found = FindKey(text, lines, section, key);
    std::string result(text);
    if (found.entry) {
        const Line& line = lines[*found.entry];
        result.replace(line.begin, line.contentEnd - line.begin, entry);
    } else if (found.section) {
        const Line& line = lines[found.lastEntry];
        std::string separator = line.end == line.contentEnd ? eol : "";
        result.insert(line.end, separator + entry + eol);
    } else {
        if (!result.empty() && result.back() != '\n') result += eol;
        result.append("[").append(section).append("]").append(eol).append(entry).append(eol);
    }
    return result;
}

// A name or value that would not read back as itself (a line end in it, a
// "]" in a section name, a "=" in a key) would corrupt the file's structure.
bool ProfileEntryReadsBack(std::string_view section, std::string_view key, std::string_view value) {
    for (std::string_view s : {section, key, value}) {
        if (s.find_first_of("\r\n") != std::string_view::npos) return false;
    }
    std::string header = std::string("[").append(section).append("]");
    std::string entry = std::string(key) + "=" + std::string(value);
    ParsedLine parsedHeader = ParseLine(header);
    ParsedLine parsedEntry = ParseLine(entry);
    return parsedHeader.kind == LineKind::Section && parsedHeader.name == section &&
           parsedEntry.kind == LineKind::Entry && parsedEntry.name == key;
}
