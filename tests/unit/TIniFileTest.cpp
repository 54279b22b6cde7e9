/*
 * Checks how TIniFile reads and writes integers and strings, against the text of a real file in a
 * temporary folder. The fixture gives each test its own folder and a path built from it.
 * ReadIntegerTest runs one table of stored texts through ReadInteger with the default 10. The
 * single tests cover decimal writing, the message of a failed write, and the lengths that section
 * names, keys and values are cut to.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>

#include "forms/Exception.h"
#include "forms/TIniFile.h"
#include "support/Files.h"
#include "support/SettingsFolder.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Each test works on a file of its own; the name has a slash, so the profile
// service uses it as given.
class TIniFileTest : public ::testing::Test {
protected:
    // Declared first, because members are initialised in declaration order and root_ and path_ are
    // taken from this folder.
    TempFolder folder_{"inifile"};
    fs::path root_ = folder_.path();
    fs::path path_ = root_ / "Vorlanta.INI";
    // Constructing it creates no file, so a test can write the file afterwards and ini_ still
    // reads it.
    TIniFile ini_{path_.string()};
};

// One row of the ReadInteger table: name labels the instance, file is the whole file text, and
// expected is what ReadInteger returns with the default 10.
struct SpeedCase {
    const char* name;
    std::optional<std::string> file;  // nullopt: no file
    std::int32_t expected;
};

// Lets googletest print a failing row by its name instead of by its bytes.
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class ReadIntegerTest : public TIniFileTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(ReadIntegerTest, GivesTheStoredNumberOrTheDefault) {
    // A row without a file text writes nothing, so the NoFile row reads from a path that does not
    // exist.
    if (GetParam().file) WriteFile(path_, *GetParam().file);
    EXPECT_EQ(ini_.ReadInteger("Config", "Speed", 10), GetParam().expected);
}

// Puts the value under Speed in [Config]; for example Stored("Seven", "7", 7) gives the text
// "[Config]\nSpeed=7\n".
SpeedCase Stored(const char* name, const std::string& text, std::int32_t expected) {
    return {name, "[Config]\nSpeed=" + text + "\n", expected};
}

// Malformed text and out-of-range text both fall back to the default 10. "2147483648" is one past
// the 32-bit maximum, "0x100000000" needs 33 bits, and "7a" or "1.5" leave characters unread.
// "0xFFFFFFFF" wraps to -1, and AboveRange shows that no limit other than the 32-bit range
// applies.
INSTANTIATE_TEST_SUITE_P(
    StoredSpeeds, ReadIntegerTest,
    ::testing::Values(SpeedCase{"NoFile", std::nullopt, 10}, SpeedCase{"NoSection", "[Other]\nSpeed=7\n", 10},
                      SpeedCase{"NoKey", "[Config]\nOther=7\n", 10}, Stored("Empty", "", 10), Stored("Seven", "7", 7),
                      Stored("Plus", "+3", 3), Stored("Zero", "0", 0), Stored("Negative", "-5", -5),
                      Stored("AboveRange", "25", 25), Stored("Max", "2147483647", 2147483647),
                      Stored("PastMax", "2147483648", 10), Stored("LowerHex", "0x5", 5), Stored("UpperHex", "0X5", 5),
                      Stored("HexDigits", "0x1F", 31), Stored("AllOnes", "0xFFFFFFFF", -1),
                      Stored("BareHexPrefix", "0x", 10), Stored("HexTooWide", "0x100000000", 10),
                      Stored("Dollar", "$8", 8), Stored("TrailingLetter", "7a", 10), Stored("Fraction", "1.5", 10),
                      Stored("Word", "abc", 10), Stored("NegatedHexPrefix", "-0x5", 10)));

// FileName returns the name unchanged, and construction creates no file in the test folder.
TEST_F(TIniFileTest, KeepsTheNameAsGivenAndOpensNothing) {
    TIniFile ini("Vorlanta.INI");
    EXPECT_EQ(ini.FileName(), "Vorlanta.INI");
    EXPECT_FALSE(fs::exists(path_));
}

TEST_F(TIniFileTest, WriteIntegerWritesPlainDecimal) {
    WriteFile(path_, "[Other]\nA=1\n");
    ini_.WriteInteger("Config", "Speed", 7);
    // -2147483647 - 1 spells the 32-bit minimum without a literal that overflows int; it must be
    // written as plain decimal and read back exactly.
    ini_.WriteInteger("Config", "Low", -2147483647 - 1);
    // The new section is appended after the existing one, with its keys in the order they were
    // written.
    EXPECT_EQ(ReadFile(path_), "[Other]\nA=1\n[Config]\nSpeed=7\nLow=-2147483648\n");
    EXPECT_EQ(ini_.ReadInteger("Config", "Low", 10), -2147483647 - 1);
}

TEST_F(TIniFileTest, FailedWriteRaisesWithTheNameAsGiven) {
    // A plain file where the settings folder should be makes every write there fail.
    WriteFile(root_ / "file", "not a folder");
    ScopedSettingsFolder settings(root_ / "file");
    // The name has no slash, so the fixture's rule does not apply and this file goes under the
    // settings folder that now points at the plain file.
    TIniFile ini("Vorlanta.INI");
    std::string integerMessage, stringMessage;
    try {
        ini.WriteInteger("Config", "Speed", 7);
    } catch (const Exception& e) {
        integerMessage = e.Message();
    }
    try {
        ini.WriteString("Config", "Speed", "7");
    } catch (const Exception& e) {
        stringMessage = e.Message();
    }
    // Both write methods report the name as it was given, not a resolved path.
    EXPECT_EQ(integerMessage, "Unable to write to Vorlanta.INI");
    EXPECT_EQ(stringMessage, "Unable to write to Vorlanta.INI");
}

TEST_F(TIniFileTest, CutsNamesToTheirFirst127Characters) {
    const std::string section(200, 's'), key(200, 'k');
    // Both names are 200 characters long, and only the first 127 of each are stored.
    ini_.WriteString(section, key, "v");
    // std::string("["): GCC 12 at -O3 warns falsely (-Wrestrict) on "[" + a temporary.
    EXPECT_EQ(ReadFile(path_), std::string("[") + section.substr(0, 127) + "]\n" + key.substr(0, 127) + "=v\n");
    // Reads cut the names the same way, so the full and the cut names both find the value.
    EXPECT_EQ(ini_.ReadString(section, key, "none"), "v");
    EXPECT_EQ(ini_.ReadString(section.substr(0, 127), key.substr(0, 127), "none"), "v");
    // A key of 126 characters is a different key, so the read gets the default.
    EXPECT_EQ(ini_.ReadString(section, key.substr(0, 126), "none"), "none");
}

TEST_F(TIniFileTest, ReadsAtMost255CharactersOfAValue) {
    // 255 'a's followed by 45 'b's, so the cut point shows in what is read back.
    const std::string value = std::string(255, 'a') + std::string(45, 'b');
    ini_.WriteString("Config", "Long", value);
    // The whole 300-character value reaches the file.
    EXPECT_EQ(ReadFile(path_), "[Config]\nLong=" + value + "\n");
    // Only the first 255 characters of the value come back.
    EXPECT_EQ(ini_.ReadString("Config", "Long", ""), std::string(255, 'a'));
}

}  // namespace
