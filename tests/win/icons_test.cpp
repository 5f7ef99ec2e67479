/*
 * Exercises the platform icon helpers against the shell: system icon indexes for real and missing
 * paths, item icons resolved against the program folder, bar icons loaded into one image list, and
 * extraction of every icon group from a built executable into .ico files. Each test runs in a
 * TempProgramFolder, using its Put and Get to stage and read files and folder_ as the scratch
 * root, while a ComApartment member lives as long as the test. ReadIco parses the extracted files
 * so each image's directory fields and bytes can be compared with the source .ico, and IconSize
 * checks the loaded handles.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "build_path.h"
#include "platform/bar_icon.h"
#include "platform/com_apartment.h"
#include "platform/icon_extract.h"
#include "platform/process.h"
#include "platform/sys_icons.h"
#include "temp_program_folder.h"

namespace wq {
namespace {

const std::wstring kManyIcons = BuildPath(WQ_MANY_ICONS_EXE);
// The trailing backslash lets a bare file name such as many_a.ico be appended directly.
const std::wstring kIconSources = BuildPath(WQ_MANY_ICONS_DIR) + L"\\";

// What an .ico file says of one image: its directory fields and its bytes.
struct IcoImage {
    int width, height, bitCount;
    std::string bytes;
};

// Reads the little-endian .ico directory: the image count sits at offset 4 and 16-byte entries
// start at offset 6, so entry 2 begins at byte 38; a width or height byte of 0 means 256, the bit
// count is at +6, the byte size at +8 and the data offset at +12. Input shorter than 6 bytes, such
// as a missing file read as empty, gives no images.
std::vector<IcoImage> ReadIco(const std::string& file) {
    // Each char goes through uint8_t first so bytes above 0x7F are not sign-extended before the
    // shift.
    auto u16 = [&](size_t at) { return uint16_t(uint8_t(file[at]) | uint8_t(file[at + 1]) << 8); };
    auto u32 = [&](size_t at) { return uint32_t(u16(at) | uint32_t(u16(at + 2)) << 16); };
    std::vector<IcoImage> images;
    if (file.size() < 6) return images;
    for (size_t i = 0, count = u16(4); i < count; ++i) {
        size_t entry = 6 + i * 16;
        int width = uint8_t(file[entry]), height = uint8_t(file[entry + 1]);
        images.push_back({width ? width : 256, height ? height : 256, u16(entry + 6),
                          file.substr(u32(entry + 12), u32(entry + 8))});
    }
    return images;
}

// GetIconInfo hands back bitmaps the caller must delete, so both are freed here. An icon with no
// colour bitmap keeps its AND and XOR masks stacked in one mask bitmap, which is why its height is
// halved. A failed lookup gives {0, 0}.
SIZE IconSize(HICON icon) {
    ICONINFO info = {};
    if (!GetIconInfo(icon, &info)) return {0, 0};
    BITMAP bitmap = {};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return {bitmap.bmWidth, info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2};
}

class Icons : public TempProgramFolder {
  protected:
    ComApartment com_;
};

TEST_F(Icons, SystemIndexesOfKnownAndUnknownPaths) {
    int program = GetSysIconIndex(L"C:\\windows\\notepad.exe");
    int folder = GetSysIconIndex(L"C:\\windows");
    EXPECT_GE(program, 0);
    EXPECT_GE(folder, 0);
    EXPECT_NE(program, folder);
    // A path the shell cannot see shows the icon its type has (a help file's,
    // not the generic one at index 0).
    int help = GetSysIconIndex(Put(L"real.chm", "x"));
    EXPECT_NE(help, 0);
    // A missing path gets the same index as an existing file of its type, so the index is chosen
    // by the extension and not by the file.
    EXPECT_EQ(GetSysIconIndex(L"C:\\no such folder\\gone.chm"), help);

    for (const wchar_t* path : {L"C:\\windows\\notepad.exe", L"C:\\no such folder\\gone.chm"}) {
        // Even for a path that does not exist, the handle must be a large icon, as wide as
        // SM_CXICON.
        UniqueIcon icon = GetFileIconHandle(path);
        ASSERT_TRUE(icon) << path;
        SIZE size = IconSize(icon.get());
        EXPECT_EQ(size.cx, GetSystemMetrics(SM_CXICON)) << path;
    }
}

TEST_F(Icons, ItemIconsLookForRelativeTargetsInTheProgramFolder) {
    // The browser and error indexes are passed through unchanged, so distinct values show which
    // branch was taken: the relative name is found under ProgramFolder(), a missing program gives
    // kError and an address gives kBrowser.
    constexpr int kBrowser = 70, kError = 77;
    EXPECT_EQ(GetItemIconIndex(L"icons_test.exe", L"", L"", kBrowser, kError),
              GetSysIconIndex(ProgramFolder() + L"icons_test.exe"));
    EXPECT_EQ(GetItemIconIndex(L"no_such_program.exe", L"", L"", kBrowser, kError), kError);
    EXPECT_EQ(GetItemIconIndex(L"http://example.com", L"", L"", kBrowser, kError), kBrowser);
}

TEST_F(Icons, BarIconsComeFromTheIconFolderOrAFullPath) {
    std::string icon = Get(kIconSources + L"many_a.ico");
    ASSERT_FALSE(icon.empty());
    Put(L"Images\\Icons\\List.ico", icon);
    Put(L"Images\\Icons\\Broken.ico", "not an icon");
    std::wstring elsewhere = Put(L"elsewhere\\Other.ico", Get(kIconSources + L"many_c.ico"));

    BarIcon bar;
    // A bare name is looked up in Images\Icons under folder_, and a full path is used as it is.
    // Each success appends one image and returns its index. Each failure returns -1 and adds
    // nothing, which is why Count() is 4 after four successes and three failures.
    EXPECT_EQ(LoadBarIcon(bar, L"List.ico", folder_), 0);
    EXPECT_EQ(LoadBarIcon(bar, elsewhere, folder_), 1);
    EXPECT_EQ(LoadBarIcon(bar, L"elsewhere\\Other.ico", folder_), 2);  // under the program folder
    EXPECT_EQ(LoadBarIcon(bar, L"List.ico", folder_), 3);              // indexes are never reused
    for (const wchar_t* unusable : {L"", L"Missing.ico", L"Broken.ico"})
        EXPECT_EQ(LoadBarIcon(bar, unusable, folder_), -1) << unusable;
    EXPECT_EQ(bar.Count(), 4);
    int width = 0, height = 0;
    // Whatever the source sizes, the list holds 32 by 32 images.
    ImageList_GetIconSize(bar.Handle(), &width, &height);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 32);
}

TEST_F(Icons, ExtractionWritesEveryIconWhole) {
    const wchar_t* sources[] = {L"many_a.ico", L"many_b.ico", L"many_c.ico"};
    std::wstring destination = folder_ + L"out\\deeper\\icons";
    // Missing folders of the nested destination are created, and each icon group is written as
    // many_icons_00N.ico with N counting from 1.
    ASSERT_EQ(ExtractIconsToFolder(kManyIcons, destination), 3);
    for (int n = 1; n <= 3; ++n) {
        std::wstring written = destination + L"\\many_icons_00" + std::to_wstring(n) + L".ico";
        std::vector<IcoImage> images = ReadIco(Get(written));
        std::vector<IcoImage> expected = ReadIco(Get(kIconSources + sources[n - 1]));
        ASSERT_EQ(images.size(), expected.size()) << n;
        for (size_t i = 0; i < images.size(); ++i) {
            const IcoImage& image = images[i];
            EXPECT_EQ(image.width, expected[i].width);
            EXPECT_EQ(image.bitCount, expected[i].bitCount);
            EXPECT_EQ(image.bytes, expected[i].bytes) << n << "/" << i;
            // The extracted bytes must also load as a real icon (TRUE asks for an icon rather than
            // a cursor) at the width the directory gives.
            HICON loaded = CreateIconFromResourceEx(
                reinterpret_cast<BYTE*>(const_cast<char*>(image.bytes.data())),
                static_cast<DWORD>(image.bytes.size()), TRUE, 0x00030000, image.width, image.height,
                LR_DEFAULTCOLOR);
            ASSERT_TRUE(loaded) << n << "/" << i;
            EXPECT_EQ(IconSize(loaded).cx, image.width);
            DestroyIcon(loaded);
        }
    }

    std::wstring first = destination + L"\\many_icons_001.ico";
    std::string original = Get(first);
    // Overwriting the first file with junk shows that a second extraction replaces existing files
    // rather than skipping them.
    Put(L"out\\deeper\\icons\\many_icons_001.ico", "stale");
    EXPECT_EQ(ExtractIconsToFolder(kManyIcons, destination), 3);
    EXPECT_EQ(Get(first), original);
}

// Neither a text file nor an executable without icon resources yields anything, and the
// destination folder is never made when there is nothing to write.
TEST_F(Icons, FilesWithoutIconsGiveNothing) {
    std::wstring text = Put(L"plain.txt", "no resources here");
    std::wstring destination = folder_ + L"never";
    EXPECT_EQ(ExtractIconsToFolder(text, destination), 0);
    EXPECT_EQ(ExtractIconsToFolder(ProgramFolder() + L"icons_test.exe", destination), 0);
    EXPECT_EQ(GetFileAttributesW(destination.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Icons, AFolderThatCannotBeMadeIsAnError) {
    std::wstring file = Put(L"blocker", "a file where a folder should go");
    // A file standing where a parent folder must go makes folder creation fail, which surfaces as
    // IconFileError rather than a zero count.
    EXPECT_THROW(ExtractIconsToFolder(kManyIcons, file + L"\\icons"), IconFileError);
}

}  // namespace
}  // namespace wq
