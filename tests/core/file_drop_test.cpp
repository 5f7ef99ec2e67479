/*
 * Tests how a dropped or handed path becomes an item, with the file system reached only through
 * the four probes the fixture builds from its maps. PlanDroppedPath decides for each path whether
 * to add, skip or stop, and fills the item's list fields from the TPList given. HandedRows builds
 * rows for a batch without a list.
 */
#include "core/views/file_drop.h"

#include <gtest/gtest.h>

#include <map>

#include "core/text/unicode.h"

namespace wq {
namespace {

// A name that NTFS holds but the store's files cannot keep as it is.
std::wstring LoneSurrogateFile() {
    // 0xD800 is a high surrogate with no low one after it, so the name is not well-formed UTF-16.
    return L"C:\\apps\\" + std::wstring(1, static_cast<wchar_t>(0xD800)) + L".exe";
}

class FileDropTest : public ::testing::Test {
  protected:
    DropProbes Probes() {
        // The probes answer in this order. First the kind of a path, with Missing for any path not
        // in kinds. Then a shortcut's target, with nothing for one not in shortcuts. Then a web
        // shortcut's address, an empty string for unknown paths because operator[] inserts one.
        // Last, a display name for folders.
        return {[this](const std::wstring& p) {
                    auto found = kinds.find(p);
                    return found == kinds.end() ? PathKind::Missing : found->second;
                },
                [this](const std::wstring& p) -> std::optional<ShortcutTarget> {
                    auto found = shortcuts.find(p);
                    if (found == shortcuts.end()) return std::nullopt;
                    return found->second;
                },
                [this](const std::wstring& p) { return urls[p]; },
                [](const std::wstring& p) { return L"name of " + p; }};
    }

    TPList list{L"工具", L"C:\\Lq\\TextFile\\常用_List.ini"};
    std::map<std::wstring, PathKind> kinds{
        {L"C:\\apps\\tool.exe", PathKind::File},   {L"C:\\apps\\Tool Link.LNK", PathKind::File},
        {L"C:\\apps\\site.url", PathKind::File},   {L"C:\\apps\\readme.txt", PathKind::File},
        {L"D:\\Data", PathKind::Folder},           {L"C:\\apps\\broken.lnk", PathKind::File},
        {L"C:\\apps\\folder.lnk", PathKind::File}, {L"C:\\apps\\a=b.exe", PathKind::File},
        {L"C:\\apps\\A-tool.exe", PathKind::File}, {L"C:\\apps\\[x].exe", PathKind::File},
        {L"C:\\apps\\ .exe", PathKind::File},      {LoneSurrogateFile(), PathKind::File},
    };
    // broken.lnk points at a path that kinds does not hold, and folder.lnk points at a folder.
    // Both count as shortcuts without a target file.
    std::map<std::wstring, ShortcutTarget> shortcuts{
        {L"C:\\apps\\Tool Link.LNK", {L"C:\\apps\\tool.exe", L"/x \"y z\""}},
        {L"C:\\apps\\broken.lnk", {L"C:\\gone.exe", L""}},
        {L"C:\\apps\\folder.lnk", {L"D:\\Data", L""}},
    };
    std::map<std::wstring, std::wstring> urls{{L"C:\\apps\\site.url", L"https://example.com/"}};
};

TEST_F(FileDropTest, FilesShortcutsWebShortcutsAndFoldersBecomeItems) {
    struct Case {
        const wchar_t* path;
        const wchar_t* name;
        const wchar_t* target;
        const wchar_t* arguments;
    } cases[] = {
        {L"C:\\apps\\tool.exe", L"tool", L"C:\\apps\\tool.exe", L""},
        {L"C:\\apps\\Tool Link.LNK", L"Tool Link", L"C:\\apps\\tool.exe", L"/x \"y z\""},
        {L"C:\\apps\\site.url", L"site", L"https://example.com/", L""},
        {L"C:\\apps\\readme.txt", L"readme", L"C:\\apps\\readme.txt", L""},
        {L"D:\\Data", L"name of D:\\Data", L"D:\\Data", L""},
    };
    // A file is named after its file name without the extension. A .lnk in any case takes the
    // shortcut's target and arguments, a .url takes its address, and a folder takes its name from
    // the fourth probe.
    for (const Case& c : cases) {
        DroppedPath planned = PlanDroppedPath(c.path, list, Probes());
        ASSERT_EQ(planned.step, DropStep::Add) << c.path;
        EXPECT_EQ(planned.item.FileName, list.FileName);
        EXPECT_EQ(planned.item.Section, list.Name);
        EXPECT_EQ(planned.item.Name, c.name);
        EXPECT_EQ(planned.item.Target, c.target);
        EXPECT_EQ(planned.item.Arguments, c.arguments);
    }
}

TEST_F(FileDropTest, AShortcutWithoutATargetFileStopsTheDrop) {
    // A file with no entry in shortcuts makes the shortcut probe return nothing, which is the
    // unreadable case.
    kinds[L"C:\\apps\\unreadable.lnk"] = PathKind::File;
    for (const std::wstring& path : std::vector<std::wstring>{
             L"C:\\apps\\broken.lnk", L"C:\\apps\\folder.lnk", L"C:\\apps\\unreadable.lnk"})
        EXPECT_EQ(PlanDroppedPath(path, list, Probes()).step, DropStep::StopBadShortcut) << path;
}

TEST_F(FileDropTest, NothingIsAddedWithoutAListOrForMissingPaths) {
    EXPECT_EQ(PlanDroppedPath(L"C:\\apps\\tool.exe", TPList{L"", list.FileName}, Probes()).step,
              DropStep::StopNoList);
    // An empty list name stops the drop, while a missing path only yields Skip.
    EXPECT_EQ(PlanDroppedPath(L"C:\\nowhere.exe", list, Probes()).step, DropStep::Skip);
}

TEST_F(FileDropTest, NamesTheStoreCannotHoldAreSkipped) {
    for (const std::wstring& path : std::vector<std::wstring>{
             L"C:\\apps\\a=b.exe", L"C:\\apps\\A-tool.exe", L"C:\\apps\\[x].exe",
             L"C:\\apps\\ .exe", LoneSurrogateFile().c_str()})
        EXPECT_EQ(PlanDroppedPath(path, list, Probes()).step, DropStep::Skip) << WideToUtf8(path);
}

// Handed over from Explorer: no list yet, and one bad path keeps none of the others out.
TEST_F(FileDropTest, HandedPathsBecomePendingRowsAndBadOnesArePassedOver) {
    // The broken shortcut, the missing path and the a=b name are left out, and the other rows keep
    // their order, each with an empty fourth field.
    std::vector<ItemRow> rows =
        HandedRows({L"C:\\apps\\tool.exe", L"C:\\apps\\broken.lnk", L"D:\\Data", L"C:\\nowhere.exe",
                    L"C:\\apps\\a=b.exe", L"C:\\apps\\Tool Link.LNK", L"C:\\apps\\site.url"},
                   Probes());
    std::vector<ItemRow> expected{
        {L"tool", L"C:\\apps\\tool.exe", L"", L""},
        {L"name of D:\\Data", L"D:\\Data", L"", L""},
        {L"Tool Link", L"C:\\apps\\tool.exe", L"/x \"y z\"", L""},
        {L"site", L"https://example.com/", L"", L""},
    };
    EXPECT_EQ(rows, expected);
}

TEST(LooksLikeWebTargetTest, AnyHttpAnywhereInAnyCase) {
    // The check is a case-blind search for http anywhere, so a local path whose folder contains
    // Http counts as a web target.
    EXPECT_TRUE(LooksLikeWebTarget(L"https://example.com"));
    EXPECT_TRUE(LooksLikeWebTarget(L"C:\\my Http tools\\x.exe"));
    EXPECT_FALSE(LooksLikeWebTarget(L"C:\\windows\\notepad.exe"));
}

}  // namespace
}  // namespace wq
