// The screen saver file's resources, linked into this test program as into
// the saver and read back with the calls that Windows' own settings use.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// Looks up the resource by `type` and `name` in this program's own module (nullptr). It returns an
// empty vector when the resource is absent, and otherwise a copy of its bytes.
std::vector<unsigned char> Resource(LPCWSTR type, LPCWSTR name) {
    HRSRC found = FindResourceW(nullptr, name, type);
    if (found == nullptr) return {};
    const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, found)));
    return {bytes, bytes + SizeofResource(nullptr, found)};
}

TEST(ResourcesTest, TheScreenSaverSettingsListTheSaverAsVorlanta) {
    wchar_t text[64] = {};
    // LoadStringW returns the number of characters it copied, and 0 when string 1 is missing.
    ASSERT_GT(LoadStringW(GetModuleHandleW(nullptr), 1, text, 64), 0);
    EXPECT_EQ(std::wstring(text), L"Vorlanta");
}

TEST(ResourcesTest, TheIconHasAnImageOfEachSizeFrom16To256) {
    // Group icon 1 lists the icon's images. For each size, LookupIconIdFromDirectoryEx returns the
    // RT_ICON id of the image that fits it best. A best fit of another size would pass the lookup,
    // so the image is built and its width is checked too.
    std::vector<unsigned char> group = Resource(RT_GROUP_ICON, MAKEINTRESOURCEW(1));
    ASSERT_FALSE(group.empty());
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const int id = LookupIconIdFromDirectoryEx(group.data(), TRUE, size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(id, 0) << size;
        std::vector<unsigned char> image = Resource(RT_ICON, MAKEINTRESOURCEW(id));
        HICON icon = CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), TRUE, 0x00030000, 0, 0,
                                              LR_DEFAULTCOLOR);
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap{};
        // Every icon has a mask bitmap, so its width is the one checked; hbmColor is null for a
        // monochrome icon.
        GetObjectW(info.hbmMask, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        // GetIconInfo hands the caller its own bitmaps, which must be deleted along with the icon.
        if (info.hbmColor) DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

TEST(ResourcesTest, TheVersionIsTheProjects) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A size of 0 means the module has no version resource, and the next assertion reports that.
    std::vector<unsigned char> info(GetFileVersionInfoSizeW(path, nullptr));
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, static_cast<DWORD>(info.size()), info.data()));
    wchar_t* version = nullptr;
    UINT length = 0;
    // VerQueryValueW points `version` into `info`, so `info` must stay alive while `version` is
    // used.
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\StringFileInfo\\040904B0\\FileVersion",
                               reinterpret_cast<void**>(&version), &length));
    // The empty L"" prefix makes the concatenated literal wide, so the project's version string
    // compares as a std::wstring.
    EXPECT_EQ(std::wstring(version), L"" VORLANTA_VERSION);
}

TEST(ResourcesTest, TheManifestMakesItAwareOfEachMonitorsResolution) {
    // The manifest is searched as plain text, so the check covers only that the element and the
    // value are present, not where they stand.
    std::vector<unsigned char> manifest = Resource(RT_MANIFEST, MAKEINTRESOURCEW(1));
    const std::string text(manifest.begin(), manifest.end());
    EXPECT_NE(text.find("<dpiAwareness"), std::string::npos);
    EXPECT_NE(text.find("PerMonitorV2"), std::string::npos);
}

}  // namespace
