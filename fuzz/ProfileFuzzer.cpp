// The settings file is the one input that outlives a run: another program or a
// person may have left any bytes in it. Reading must cope with all of them, and
// a write must set its key and leave every other line as it was.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "winapi/Profile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* fileName = "Fuzz.INI";
constexpr std::string_view defaultText = "(default)";

// The file, then the section, key and value each after a NUL: the file may
// hold NULs itself, the three C strings cannot. Missing names are empty.
struct Case {
    std::string file;
    std::array<std::string, 3> names;  // section, key, value
    const std::string& section() const { return names[0]; }
    const std::string& key() const { return names[1]; }
    const std::string& value() const { return names[2]; }
};

Case CaseOf(std::string_view input) {
    Case c;
    for (std::size_t i = c.names.size(); i-- > 0;) {
        std::size_t nul = input.rfind('\0');
        if (nul == std::string_view::npos) break;
        c.names[i] = input.substr(nul + 1);
        input = input.substr(0, nul);
    }
    c.file = input;
    return c;
}

// ---- The private Windows directory ----

fs::path& Folder() {
    static fs::path folder;
    return folder;
}

void RemoveFolder() { fs::remove_all(Folder()); }

fs::path FilePath() { return Folder() / fileName; }

std::string ReadFile() {
    std::ifstream in(FilePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& bytes) {
    std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    FuzzCheck(out.flush().good(), "could not write the settings file for the case");
}

// A write goes through a temporary file beside the real one; none may be left.
void CheckFolderHoldsOnlyTheFile() {
    for (const fs::directory_entry& entry : fs::directory_iterator(Folder())) {
        FuzzCheck(entry.path().filename() == fileName, "a stray file was left in the Windows directory");
    }
}

// ---- Reading ----

// Blanks and control characters around names and values are no part of them.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlankOrControl(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlankOrControl(s.back())) s.remove_suffix(1);
    return s;
}

// Lines with their line ends, split where the service splits them: at CR LF,
// LF or CR. A UTF-8 byte-order mark at the start counts as a line of its own,
// one that a write must keep like any other.
std::vector<std::string_view> Lines(std::string_view text) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    std::vector<std::string_view> lines;
    if (text.starts_with(byteOrderMark)) {
        lines.push_back(byteOrderMark);
        text.remove_prefix(byteOrderMark.size());
    }
    while (!text.empty()) {
        std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        if (end < text.size()) end += text.substr(end).starts_with("\r\n") ? 2 : 1;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return lines;
}

std::string_view LineEnd(std::string_view line) {
    for (std::string_view end : {"\r\n", "\n", "\r"}) {
        if (line.ends_with(end)) return end;
    }
    return {};
}

std::string_view Content(std::string_view line) { return line.substr(0, line.size() - LineEnd(line).size()); }

// The buffer is exactly size bytes on the heap, so AddressSanitizer sees any
// write past it.
std::string Read(const std::string& section, const std::string& key, int size) {
    auto buffer = std::make_unique<char[]>(static_cast<std::size_t>(size));
    std::fill_n(buffer.get(), size, '\x7f');
    int count = GetPrivateProfileString(section.c_str(), key.c_str(), defaultText.data(), buffer.get(), size, fileName);
    FuzzCheck(count >= 0 && count < size, "the count read does not fit the buffer");
    FuzzCheck(buffer[static_cast<std::size_t>(count)] == '\0', "the text read is not followed by a zero");
    return std::string(buffer.get(), static_cast<std::size_t>(count));
}

std::string ReadWhole(const std::string& section, const std::string& key, std::size_t fileSize) {
    return Read(section, key, static_cast<int>(fileSize + defaultText.size() + 1));
}

// Every buffer size gets the same text cut to fit, and a zero-sized buffer is
// not touched at all.
void CheckRead(const std::string& section, const std::string& key, std::size_t fileSize) {
    const std::string whole = ReadWhole(section, key, fileSize);
    FuzzCheck(whole == defaultText || (whole.find_first_of("\r\n") == std::string::npos && TrimBlanks(whole) == whole),
              "a value read holds a line end or blanks at its ends");
    for (int size : {1, 2, 256}) {
        FuzzCheck(Read(section, key, size) == whole.substr(0, static_cast<std::size_t>(size) - 1),
                  "a smaller buffer got other text than the start of the whole value");
    }
    char untouched = 'x';
    FuzzCheck(GetPrivateProfileString(section.c_str(), key.c_str(), defaultText.data(), &untouched, 0, fileName) == 0 &&
                  untouched == 'x',
              "a zero-sized buffer was written to");
}

// Names that the file itself uses, so that reads also find keys and do not
// only fall back to the default. A few of each are enough.
using NameFinder = std::optional<std::string_view> (*)(std::string_view line);

std::optional<std::string_view> Bracketed(std::string_view line) {
    std::size_t open = line.find('[');
    std::size_t close = line.find(']', open == std::string_view::npos ? 0 : open);
    if (open == std::string_view::npos || close == std::string_view::npos) return std::nullopt;
    return line.substr(open + 1, close - open - 1);
}

std::optional<std::string_view> BeforeEquals(std::string_view line) {
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return line.substr(0, equals);
}

std::vector<std::string> NamesInFile(std::string_view file, NameFinder nameOf) {
    constexpr std::size_t enough = 4;
    std::vector<std::string> names;
    for (std::string_view line : Lines(file)) {
        if (names.size() == enough) break;
        std::optional<std::string_view> name = nameOf(Content(line));
        if (name && name->find('\0') == std::string_view::npos) names.emplace_back(TrimBlanks(*name));
    }
    return names;
}

void CheckReads(const Case& c) {
    CheckRead(c.section(), c.key(), c.file.size());
    for (const std::string& section : NamesInFile(c.file, Bracketed)) {
        for (const std::string& key : NamesInFile(c.file, BeforeEquals)) {
            CheckRead(section, key, c.file.size());
        }
    }
}

// ---- Writing ----

// The old lines must all be there in order, but for one: the key's own line,
// which keeps its line end, or a last line without a line end that gains one
// because the new entry goes after it. The new lines are at most that one, a
// section header and the entry.
void CheckOtherLinesKept(const std::string& before, const std::string& after, const std::string& entry) {
    const std::vector<std::string_view> old = Lines(before), now = Lines(after);
    std::size_t prefix = 0;
    while (prefix < old.size() && prefix < now.size() && old[prefix] == now[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (prefix + suffix < old.size() && prefix + suffix < now.size() &&
           old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    const std::size_t removed = old.size() - prefix - suffix, added = now.size() - prefix - suffix;
    FuzzCheck(removed <= 1, "a write changed more than one of the file's lines");
    FuzzCheck(added <= 3, "a write added more than a section and an entry");
    if (removed == 1) {
        const std::string_view gone = old[prefix], replacement = now[prefix];
        const bool replaced = LineEnd(replacement) == LineEnd(gone) && Content(replacement) == entry;
        const std::string_view gained = replacement.substr(std::min(gone.size(), replacement.size()));
        const bool ended =
            LineEnd(gone).empty() && replacement.starts_with(gone) && !gained.empty() && gained == LineEnd(replacement);
        FuzzCheck(replaced || ended, "a write changed a line other than its key's");
    }
    bool entryWritten = removed == 0 && added == 0;
    for (std::size_t i = prefix; i < prefix + added; ++i) {
        entryWritten = entryWritten || Content(now[i]) == entry;
    }
    FuzzCheck(entryWritten, "a write did not write its entry as a line of its own");
}

void CheckWrite(const Case& c) {
    const int written = WritePrivateProfileString(c.section().c_str(), c.key().c_str(), c.value().c_str(), fileName);
    const std::string after = ReadFile();
    CheckFolderHoldsOnlyTheFile();
    if (!written) {
        FuzzCheck(after == c.file, "a refused write changed the file");
        return;
    }
    FuzzCheck(ReadWhole(c.section(), c.key(), after.size()) == TrimBlanks(c.value()),
              "a written value does not read back as itself");
    CheckOtherLinesKept(c.file, after, c.key() + "=" + c.value());
}

// Every write syncs the file and its folder; in memory that costs nothing, on
// a disk it would slow the fuzzer down a hundredfold.
fs::path TemporaryRoot() {
    const fs::path memory = "/dev/shm";
    return fs::is_directory(memory) ? memory : fs::temp_directory_path();
}

}  // namespace

// The fuzzer must never touch the user's own settings: every file it writes is
// in a folder of its own, made once per process and removed at exit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (TemporaryRoot() / "vorlanta-fuzz-XXXXXX").string();
    FuzzCheck(mkdtemp(pattern.data()) != nullptr, "could not make a Windows directory for the fuzzer");
    Folder() = pattern;
    setenv("WINDIR", pattern.c_str(), 1);
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Case c = CaseOf({reinterpret_cast<const char*>(data), size});
    WriteFile(c.file);
    CheckReads(c);
    CheckWrite(c);
    return 0;
}
