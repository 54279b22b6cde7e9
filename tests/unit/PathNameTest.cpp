#include <gtest/gtest.h>

#include "winapi/PathName.h"

namespace {

#ifdef _WIN32
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

struct PathCase {
    const char* path;
    bool namesAFolder;
    const char* fileName;
};

// A backslash or a drive's colon separates folders on Windows only; on POSIX
// they are characters of the file's name, as they always were there.
const PathCase kCases[] = {
    {"Vorlanta.INI", false, "Vorlanta.INI"},
    {"", false, ""},
    {"/home/user/.config/Vorlanta.INI", true, "Vorlanta.INI"},
    {"./Vorlanta.INI", true, "Vorlanta.INI"},
    {"/x/", true, ""},
    {"C:\\Users\\user\\AppData\\Roaming\\Vorlanta\\Vorlanta.INI", kWindows,
     kWindows ? "Vorlanta.INI" : "C:\\Users\\user\\AppData\\Roaming\\Vorlanta\\Vorlanta.INI"},
    {"C:/Savers\\vorlanta.scr", true, kWindows ? "vorlanta.scr" : "Savers\\vorlanta.scr"},
    {"C:Vorlanta.INI", kWindows, kWindows ? "Vorlanta.INI" : "C:Vorlanta.INI"},
    {"\\\\server\\share\\SAVER.SCR", kWindows, kWindows ? "SAVER.SCR" : "\\\\server\\share\\SAVER.SCR"},
};

TEST(PathNameTest, FindsTheFolderAndTheFileNameWithTheSystemsSeparators) {
    for (const PathCase& c : kCases) {
        EXPECT_EQ(NamesAFolder(c.path), c.namesAFolder) << c.path;
        EXPECT_EQ(FileNamePart(c.path), c.fileName) << c.path;
    }
}

}  // namespace
