#include "winapi/ProfileText.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
Line LineAt(std::string_view text, std::size_t begin) {
    std::size_t contentEnd = std::min(text.find_first_of("\r\n", begin), text.size());
    std::size_t end = contentEnd;
    if (end < text.size()) end += text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    return {begin, contentEnd, end};
}

// Calls `visit` with each line in turn until it returns false. The lines are
// found as they are visited, never kept: a file of a million empty lines
// costs no more memory than its text.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
    std::size_t begin = text.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
    while (begin < text.size()) {
        const Line line = LineAt(text, begin);
        if (!visit(line)) return;
        begin = line.end;
    }
}

std::string_view Content(std::string_view text, const Line& line) {
    return text.substr(line.begin, line.contentEnd - line.begin);
}

std::string_view Ending(std::string_view text, const Line& line) {
    return text.substr(line.contentEnd, line.end - line.contentEnd);
}

// New lines take the line end that most of the file's lines have (the first
// one met wins a tie), so a file edited on another system keeps its style.
std::string_view LineEndStyle(std::string_view text) {
    constexpr std::array<std::string_view, 3> styles = {"\n", "\r\n", "\r"};
    std::array<std::size_t, 3> count{};
    std::array<std::size_t, 3> first{};
    first.fill(SIZE_MAX);
    std::size_t ordinal = 0;
    ForEachLine(text, [&](const Line& line) {
        auto style = std::find(styles.begin(), styles.end(), Ending(text, line));
        if (style != styles.end()) {
            auto index = static_cast<std::size_t>(style - styles.begin());
            if (count[index]++ == 0) first[index] = ordinal;
        }
        ++ordinal;
        return true;
    });
    std::size_t best = 0;
    for (std::size_t i = 1; i < styles.size(); ++i) {
        if (count[i] > count[best] || (count[i] == count[best] && first[i] < first[best])) best = i;
    }
    return styles[best];
}

// Whether the text's last line has no line end of its own.
bool EndsOpen(std::string_view text) {
    std::size_t begin = text.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
    return text.size() > begin && text.back() != '\r' && text.back() != '\n';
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
    bool section = false;
    std::optional<Line> entry;
    Line lastEntry{};
    std::string_view value;
};

KeyLocation FindKey(std::string_view text, std::string_view section, std::string_view key) {
    KeyLocation found;
    ForEachLine(text, [&](const Line& line) {
        ParsedLine parsed = ParseLine(Content(text, line));
        if (!found.section) {
            if (parsed.kind == LineKind::Section && SameName(parsed.name, section)) {
                found.section = true;
                found.lastEntry = line;
            }
            return true;
        }
        if (parsed.kind == LineKind::Section) return false;
        if (parsed.kind == LineKind::Entry) {
            if (SameName(parsed.name, key)) {
                found.entry = line;
                found.value = parsed.value;
                return false;
            }
            found.lastEntry = line;
        }
        return true;
    });
    return found;
}

}  // namespace

std::optional<std::string_view> ProfileValue(std::string_view text, std::string_view section, std::string_view key) {
    KeyLocation found = FindKey(text, section, key);
    if (!found.entry) return std::nullopt;
    return found.value;
}

std::string WithProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value) {
    std::string eol(LineEndStyle(text));
    std::string entry = std::string(key) + "=" + std::string(value);
    KeyLocation found = FindKey(text, section, key);
    std::string result(text);
    if (found.entry) {
        const Line& line = *found.entry;
        result.replace(line.begin, line.contentEnd - line.begin, entry);
    } else if (found.section) {
        const Line& line = found.lastEntry;
        std::string separator = line.end == line.contentEnd ? eol : "";
        // A lone CR before a line that starts with LF would join it into one
        // CR LF and swallow that line.
        std::string ending = eol == "\r" && text.substr(line.end).starts_with('\n') ? "\r\n" : eol;
        result.insert(line.end, separator + entry + ending);
    } else {
        if (EndsOpen(text)) result += eol;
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
