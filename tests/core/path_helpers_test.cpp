/*
 * Tests the path helpers on fixed strings and, for the path kind, on a temporary folder. It covers
 * file kinds by extension, cutting an extension, folder display names through a given volume-label
 * reader, text between two marks, and whether a path names a folder, a file or nothing.
 */
#include "core/store/path_helpers.h"

#include "temp_folder.h"

namespace wq {
namespace {

TEST(PathHelpers, FileKindsByExtension) {
    EXPECT_EQ(GetFileKind(L".exe"), FileKind::Program);
    EXPECT_EQ(GetFileKind(L".Lnk"), FileKind::Shortcut);
    EXPECT_EQ(GetFileKind(L".url"), FileKind::InternetShortcut);
    EXPECT_EQ(GetFileKind(L".bat"), FileKind::Other);
    // An empty extension falls to Other, like any extension not named above.
    EXPECT_EQ(GetFileKind(L""), FileKind::Other);
}

TEST(PathHelpers, PathWithoutExtensionLooksOnlyAtTheLastComponent) {
    struct Case {
        const wchar_t* path;
        const wchar_t* expected;
    } cases[] = {
        {L"C:\\A\\b.exe", L"C:\\A\\b"},
        {L"C:\\A.dir\\b", L"C:\\A.dir\\b"},
        {L"C:\\A\\b.tar.gz", L"C:\\A\\b.tar"},
        {L"name", L"name"},
    };
    // Only the last dot of the last component is cut: "b.tar.gz" loses ".gz" alone, and the dot in
    // the folder "A.dir" is left as it is.
    for (const Case& c : cases) EXPECT_EQ(PathWithoutExt(c.path), c.expected) << c.path;
}

TEST(PathHelpers, FolderDisplayNames) {
    // Gives a label for two roots only, an empty one for D:\, and none for any other root.
    VolumeLabelReader rootsOnly = [](const std::wstring& root) -> std::optional<std::wstring> {
        if (root == L"C:\\") return L"SYSTEM";
        if (root == L"D:\\") return L"";
        return std::nullopt;
    };
    EXPECT_EQ(FolderDisplayName(L"C:\\Tools\\Games", rootsOnly), L"Games");
    EXPECT_EQ(FolderDisplayName(L"C:\\", rootsOnly), L"SYSTEM");
    EXPECT_EQ(FolderDisplayName(L"D:\\", rootsOnly), L"");
    // With a trailing backslash on a folder that is not a root, the whole path comes back rather
    // than a last name.
    EXPECT_EQ(FolderDisplayName(L"C:\\Tools\\", rootsOnly), L"C:\\Tools\\");
}

TEST(PathHelpers, TextBetweenMarks) {
    EXPECT_EQ(TextBetween(L"[x]", L"[", L"]"), L"x");
    EXPECT_EQ(TextBetween(L"<v>1.0.38</v><v>2</v>", L"<v>", L"</v>"), L"1.0.38");
    EXPECT_EQ(TextBetween(L"no marks", L"[", L"]"), L"");
    // The end mark comes before the start mark here, so nothing lies between them and the result
    // is empty.
    EXPECT_EQ(TextBetween(L"]x[", L"[", L"]"), L"");
}

class PathKindTest : public TempFolderTest {};

TEST_F(PathKindTest, FolderFileOrMissing) {
    Put("file.txt", "x");
    EXPECT_EQ(GetPathKind(dir_.wstring()), PathKind::Folder);
    EXPECT_EQ(GetPathKind(PathOf("file.txt")), PathKind::File);
    EXPECT_EQ(GetPathKind(PathOf("missing")), PathKind::Missing);
    EXPECT_EQ(GetPathKind(L""), PathKind::Missing);
}

}  // namespace
}  // namespace wq
