#include "winapi/ProfileText.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// ---- The text of a profile: lines of bytes, any of which may be NUL. ----

// Notepad and other editors start a UTF-8 file with it; it is no part of the
// first line, and a write keeps it.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

struct Line {
    std::size_t begin;
    std::size_t contentEnd;  // where the line end starts
    std::size_t end;         // past the line end
};

// CR LF, a lone LF and a lone CR each end a line, as files from any system
// have them.
std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t begin = text.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
    while (begin < text.size()) {
        std::size_t contentEnd = std::min(text.find_first_of("\r\n", begin), text.size());
        std::size_t end = contentEnd;
        if (end < text.size()) end += text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        lines.push_back({begin, contentEnd, end});
        begin = end;
    }
    return lines;
}

std::string_view Content(std::string_view text, const Line& line) {
    return text.substr(line.begin, line.contentEnd - line.begin);
}

std::string_view Ending(std::string_view text, const Line& line) {
    return text.substr(line.contentEnd, line.end - line.contentEnd);
}

// New lines take the line end that most of the file's lines have (the first
// one met wins a tie), so a file edited on another system keeps its style.
std::string_view LineEndStyle(std::string_view text, const std::vector<Line>& lines) {
    constexpr std::array<std::string_view, 3> styles = {"\n", "\r\n", "\r"};
    std::array<std::size_t, 3> count{};
    std::array<std::size_t, 3> first{};
    first.fill(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto style = std::find(styles.begin(), styles.end(), Ending(text, lines[i]));
        if (style == styles.end()) continue;
        auto index = static_cast<std::size_t>(style - styles.begin());
        if (count[index]++ == 0) first[index] = i;
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < styles.size(); ++i) {
        if (count[i] > count[best] || (count[i] == count[best] && first[i] < first[best])) best = i;
    }
    return styles[best];
}

// Blanks and control characters around a name or a value are no part of it.
bool IsBlankOrControl(char c) {
    auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7F;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlankOrControl(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlankOrControl(s.back())) s.remove_suffix(1);
    return s;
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
        // A lone CR before a line that starts with LF would join it into one
        // CR LF and swallow that line.
        std::string ending = eol == "\r" && text.substr(line.end).starts_with('\n') ? "\r\n" : eol;
        result.insert(line.end, separator + entry + ending);
    } else {
        if (!lines.empty() && lines.back().end == lines.back().contentEnd) result += eol;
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
