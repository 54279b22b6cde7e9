// Saves that another program's write meets halfway, on either system's form
// of the settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/Files.h"
#include "support/TempFolder.h"
#include "winapi/ProfileFile.h"
#include "winapi/ProfileText.h"

namespace fs = std::filesystem;

namespace {

// Another program's write, made between a save's read and its write.
using OtherWrite = std::function<void(const fs::path& file)>;

void WriteInPlace(const fs::path& file, const std::string& bytes) {
    // WriteFile truncates and writes the same file, keeping every name of it.
    WriteFile(file, bytes);
}

void ReplaceByRename(const fs::path& file, const std::string& bytes) {
    const fs::path temporary = file.string() + ".editor";
    WriteFile(temporary, bytes);
    fs::rename(temporary, file);
}

struct ConcurrentCase {
    const char* name;
    std::optional<std::string> before;  // nullopt: no file
    bool hardLinked;
    OtherWrite other;
    std::string after;  // once Speed of Config is set to 7
};

void PrintTo(const ConcurrentCase& c, std::ostream* os) { *os << c.name; }

class ConcurrentWriteTest : public ::testing::TestWithParam<ConcurrentCase> {
protected:
    TempFolder folder_{"profile-file"};
    fs::path file_ = folder_.path() / "Vorlanta.INI";
};

// The other program writes while the first edit is made; the save must see
// its text and set the key in that.
TEST_P(ConcurrentWriteTest, AChangeMadeDuringTheSaveIsKept) {
    const ConcurrentCase& c = GetParam();
    if (c.before) WriteFile(file_, *c.before);
    if (c.hardLinked) fs::create_hard_link(file_, folder_.path() / "other-name.ini");
    int edits = 0;
    std::optional<FileFailure> failure = UpdateProfileFile(file_.string(), [&](std::string_view text) {
        if (edits++ == 0) c.other(file_);
        return WithProfileValue(text, "Config", "Speed", "7");
    });
    EXPECT_FALSE(failure) << failure->Reason();
    EXPECT_EQ(ReadFile(file_), c.after);
    EXPECT_EQ(edits, 2);
    if (c.hardLinked) {
        EXPECT_EQ(ReadFile(folder_.path() / "other-name.ini"), c.after);
    }
}

const std::string kOld = "[Config]\nSpeed=3\nA=1\n";

std::vector<ConcurrentCase> concurrentCases() {
    std::vector<ConcurrentCase> cases{
        {"WrittenInPlace", kOld, false, [](const fs::path& f) { WriteInPlace(f, kOld + "[Other]\nB=2\n"); },
         "[Config]\nSpeed=7\nA=1\n[Other]\nB=2\n"},
        // Same size, and likely the same modification time: only the bytes tell.
        {"WrittenInPlaceToTheSameSize", kOld, false,
         [](const fs::path& f) { WriteInPlace(f, "[Config]\nSpeed=3\nA=2\n"); }, "[Config]\nSpeed=7\nA=2\n"},
        {"ReplacedByARename", kOld, false, [](const fs::path& f) { ReplaceByRename(f, "[Other]\nB=2\n"); },
         "[Other]\nB=2\n[Config]\nSpeed=7\n"},
        {"CreatedWhereThereWasNone", std::nullopt, false, [](const fs::path& f) { WriteInPlace(f, "[Other]\nB=2\n"); },
         "[Other]\nB=2\n[Config]\nSpeed=7\n"},
        {"Removed", kOld, false, [](const fs::path& f) { fs::remove(f); }, "[Config]\nSpeed=7\n"},
    };
#ifndef _WIN32
    // Only the POSIX form writes a file of several names in place.
    cases.push_back({"HardLinkedWrittenInPlace", kOld, true,
                     [](const fs::path& f) { WriteInPlace(f, "[Config]\nSpeed=3\nA=2\n"); },
                     "[Config]\nSpeed=7\nA=2\n"});
#endif
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Writers, ConcurrentWriteTest, ::testing::ValuesIn(concurrentCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConcurrentWriteEdgeTest, AFileChangedAtEveryAttemptFailsTheSaveAndKeepsTheOtherWrite) {
    TempFolder folder("profile-file");
    const fs::path file = folder.path() / "Vorlanta.INI";
    WriteFile(file, kOld);
    int edits = 0;
    std::optional<FileFailure> failure = UpdateProfileFile(file.string(), [&](std::string_view text) {
        WriteInPlace(file, "[Other]\nB=" + std::to_string(++edits) + "\n");
        return WithProfileValue(text, "Config", "Speed", "7");
    });
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->Reason().find("another program"), std::string::npos) << failure->Reason();
    EXPECT_EQ(ReadFile(file), "[Other]\nB=" + std::to_string(edits) + "\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
        << "temporary file left";
}

}  // namespace
