#include "winapi/Profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "winapi/WindowsDirectory.h"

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

std::string WithKeySet(const std::string& text, std::string_view section, std::string_view key,
                       std::string_view value) {
    std::vector<Line> lines = SplitLines(text);
    std::string eol(LineEndStyle(text, lines));
    std::string entry = std::string(key) + "=" + std::string(value);
    KeyLocation found = FindKey(text, lines, section, key);
    std::string result = text;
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
bool ReadsBack(std::string_view section, std::string_view key, std::string_view value) {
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

// ---- Files ----

std::string ProfilePath(const char* fileName) {
    if (std::strchr(fileName, '/')) return fileName;
    return GetWindowsDirectory() + "/" + fileName;
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// The file a symbolic link finally points at, which need not exist yet:
// replacing the link itself would turn it into a plain file.
std::optional<std::string> FinalTarget(std::string path) {
    constexpr int maxLinks = 40;
    for (int hop = 0; hop < maxLinks; ++hop) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
        std::vector<char> target(PATH_MAX);
        ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) == target.size()) return std::nullopt;
        std::string link(target.data(), static_cast<std::size_t>(length));
        path = !link.empty() && link.front() == '/' ? link : FolderOf(path) + link;
    }
    return std::nullopt;
}

enum class FileState { Missing, Present, Unusable };

struct FileContent {
    FileState state = FileState::Unusable;
    std::string bytes;
    mode_t mode = 0;
};

bool ReadAll(int fd, std::string& bytes) {
    char chunk[65536];
    for (;;) {
        ssize_t count = read(fd, chunk, sizeof chunk);
        if (count == 0) return true;
        if (count < 0 && errno != EINTR) return false;
        if (count > 0) bytes.append(chunk, static_cast<std::size_t>(count));
    }
}

// O_NONBLOCK keeps a FIFO of the settings file's name from hanging the open;
// anything but a regular file is then refused.
FileContent ReadProfileFile(const std::string& path) {
    FileContent file;
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) file.state = FileState::Missing;
        return file;
    }
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ReadAll(fd, file.bytes)) {
        file.state = FileState::Present;
        file.mode = status.st_mode & 07777;
    }
    close(fd);
    return file;
}

// The program has one thread, so reading the mask by setting it back at once
// races with nothing.
mode_t NewFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0644 & ~mask;
}

// A caller may have lowered RLIMIT_FSIZE; crossing it must fail the write with
// EFBIG rather than end the process with SIGXFSZ.
class IgnoredFileSizeSignal {
public:
    IgnoredFileSizeSignal() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, &previous_);
    }
    ~IgnoredFileSizeSignal() { sigaction(SIGXFSZ, &previous_, nullptr); }
    IgnoredFileSizeSignal(const IgnoredFileSizeSignal&) = delete;
    IgnoredFileSizeSignal& operator=(const IgnoredFileSizeSignal&) = delete;

private:
    struct sigaction previous_ {};
};

bool WriteAll(int fd, std::string_view bytes) {
    IgnoredFileSizeSignal guard;
    while (!bytes.empty()) {
        ssize_t count = write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno != EINTR) return false;
        if (count > 0) bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// Makes the rename itself survive a crash; the new content is already safe,
// so a failure here does not fail the write.
void SyncFolder(const std::string& path) {
    int fd = open(FolderOf(path).append(".").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// Readers see either the old file or the new one, never a half-written one,
// and a failed write leaves the old file as it was.
bool ReplaceAtomically(const std::string& path, std::string_view content, mode_t mode) {
    std::string temporary = path + ".XXXXXX";
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool written = WriteAll(fd, content) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (written && rename(temporary.c_str(), path.c_str()) == 0) {
        SyncFolder(path);
        return true;
    }
    unlink(temporary.c_str());
    return false;
}

// The file to write: a bare name's Windows directory is created when missing,
// and a symbolic link is followed to its final target.
std::optional<std::string> PathToWrite(const char* fileName) {
    if (!std::strchr(fileName, '/') && !MakeWindowsDirectory()) return std::nullopt;
    return FinalTarget(ProfilePath(fileName));
}

int CopyOut(std::string_view text, char* buffer, int size) {
    std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::copy_n(text.data(), count, buffer);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

}  // namespace

int GetPrivateProfileString(const char* section, const char* key, const char* defaultText, char* buffer, int size,
                            const char* fileName) {
    if (!buffer || size <= 0) return 0;
    if (!section || !key || !fileName) return CopyOut({}, buffer, size);
    std::string_view fallback = defaultText ? defaultText : "";
    FileContent file = ReadProfileFile(ProfilePath(fileName));
    if (file.state != FileState::Present) return CopyOut(fallback, buffer, size);
    KeyLocation found = FindKey(file.bytes, SplitLines(file.bytes), section, key);
    return CopyOut(found.entry ? found.value : fallback, buffer, size);
}

int WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName) {
    if (!section || !key || !value || !fileName || !ReadsBack(section, key, value)) return 0;
    std::optional<std::string> path = PathToWrite(fileName);
    if (!path) return 0;
    FileContent file = ReadProfileFile(*path);
    if (file.state == FileState::Unusable) return 0;
    mode_t mode = file.state == FileState::Present ? file.mode : NewFileMode();
    return ReplaceAtomically(*path, WithKeySet(file.bytes, section, key, value), mode) ? 1 : 0;
}
