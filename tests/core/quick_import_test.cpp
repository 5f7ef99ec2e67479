/*
 * Tests the quick import. It checks the rules that turn a program-menu shortcut, an accessory
 * shortcut or a favorite into an item row, and the batch that merges rows by name and sets aside
 * names the store cannot hold. It covers the QuickImport object that sends found files to the
 * import of its mode, the system folders, planning and writing the system list in a temporary
 * store, and desktop shortcuts. Shortcut and favorite reading goes through lambdas, so no real
 * shortcut files are needed.
 */
#include "core/add_form/quick_import.h"

#include <gtest/gtest.h>

#include <map>

#include "core/text/unicode.h"
#include "temp_folder.h"

namespace wq {
namespace {

using Items = std::vector<ItemRow>;
using Names = std::vector<std::wstring>;

// Builds an item row with an empty icon file; arguments are empty unless given.
ItemRow Item(std::wstring name, std::wstring target, std::wstring arguments = L"") {
    return {std::move(name), std::move(target), std::move(arguments), L""};
}

// Each case pairs a shortcut file under the menu folder, and what reading it gave, with the item
// expected, or with none.
TEST(QuickImportRulesTest, ProgramMenuShortcutsAreImportedOnlyWhenTheyStartAProgram) {
    const std::wstring menu = L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\";
    struct Case {
        std::wstring lnkFile;
        std::optional<ShortcutTarget> target;
        std::optional<ItemRow> item;
    } cases[] = {
        {menu + L"Editor.lnk", ShortcutTarget{L"C:\\Tools\\editor.EXE", L""},
         Item(L"Editor", L"C:\\Tools\\editor.EXE")},
        // Arguments come along for the "A-" key.
        {menu + L"Tools\\Shell.lnk", ShortcutTarget{L"C:\\sh.exe", L"-l -i"},
         Item(L"Shell", L"C:\\sh.exe", L"-l -i")},
        {menu + L"a.b.c.lnk", ShortcutTarget{L"C:\\x.exe", L""}, Item(L"a.b.c", L"C:\\x.exe")},
        // Skip words, in folder names and file names, in any letter case.
        {menu + L"Fun Games\\Chess.lnk", ShortcutTarget{L"C:\\chess.exe", L""}, std::nullopt},
        {menu + L"GAMES\\Cards.lnk", ShortcutTarget{L"C:\\cards.exe", L""}, std::nullopt},
        {menu + L"minigames.lnk", ShortcutTarget{L"C:\\m.exe", L""}, std::nullopt},
        {menu + L"游戏\\象棋.lnk", ShortcutTarget{L"C:\\xq.exe", L""}, std::nullopt},
        {menu + L"Editor\\Uninstall Editor.lnk", ShortcutTarget{L"C:\\unins000.exe", L""},
         std::nullopt},
        {menu + L"Editor\\uninst.lnk", ShortcutTarget{L"C:\\u.exe", L""}, std::nullopt},
        {menu + L"Editor\\卸载编辑器.lnk", ShortcutTarget{L"C:\\u.exe", L""}, std::nullopt},
        {menu + L"Accessories\\Paint.lnk", ShortcutTarget{L"C:\\paint.exe", L""}, std::nullopt},
        {menu + L"附件\\画图.lnk", ShortcutTarget{L"C:\\paint.exe", L""}, std::nullopt},
        // Documents, web addresses, installer targets and unreadable links.
        {menu + L"Manual.lnk", ShortcutTarget{L"C:\\Tools\\manual.pdf", L""}, std::nullopt},
        {menu + L"Site.lnk", ShortcutTarget{L"https://example.org/", L""}, std::nullopt},
        {menu + L"Setup.lnk", ShortcutTarget{L"C:\\Windows\\Installer\\{1A2B}\\app.exe", L""},
         std::nullopt},
        {menu + L"NoExt.lnk", ShortcutTarget{L"C:\\Tools\\exe", L""}, std::nullopt},
        {menu + L"Broken.lnk", std::nullopt, std::nullopt},
    };
    // The trace carries the shortcut path in UTF-8, so a failing case can be told from the others.
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.lnkFile));
        EXPECT_EQ(ProgramShortcutItem(c.lnkFile, c.target), c.item);
    }
}

// Unlike the program-menu rule, a skip word in the folder or file name and a braced installer-like
// target still give an item, arguments included; a document target or an unreadable link still
// gives none.
TEST(QuickImportRulesTest, AccessoriesKnowNoSkipWordsAndNoInstallerTest) {
    const std::wstring folder = L"C:\\Menu\\Programs\\Accessories\\";
    EXPECT_EQ(
        AccessoryItem(folder + L"Games\\Uninstall.lnk", ShortcutTarget{L"C:\\{x}\\u.exe", L"/q"}),
        Item(L"Uninstall", L"C:\\{x}\\u.exe", L"/q"));
    EXPECT_EQ(AccessoryItem(folder + L"Notes.lnk", ShortcutTarget{L"C:\\notes.txt", L""}),
              std::nullopt);
    EXPECT_EQ(AccessoryItem(folder + L"Broken.lnk", std::nullopt), std::nullopt);
}

// The name is the file name without its last extension, so "a.b.url" gives "a.b"; an empty address
// gives no item.
TEST(QuickImportRulesTest, AFavoriteIsNamedByItsFileAndNeedsAnAddress) {
    EXPECT_EQ(FavoriteItem(L"C:\\Fav\\News\\Daily.url", L"https://news.example/"),
              Item(L"Daily", L"https://news.example/"));
    EXPECT_EQ(FavoriteItem(L"C:\\Fav\\a.b.url", L"http://x/"), Item(L"a.b", L"http://x/"));
    EXPECT_EQ(FavoriteItem(L"C:\\Fav\\Empty.url", L""), std::nullopt);
}

// Names match without letter case and trailing blanks. "DAILY " replaces Daily's name, trimmed,
// and its target, but keeps Daily's first place ahead of Other.
TEST(QuickImportBatchTest, OneItemPerNameHoldingTheLastFoundInTheFirstsPlace) {
    ImportBatch batch;
    batch.Add(Item(L"Daily", L"http://first/"));
    batch.Add(Item(L"Other", L"http://other/"));
    batch.Add(Item(L"DAILY ", L"http://last/"));
    EXPECT_EQ(batch.Items(),
              (Items{Item(L"DAILY", L"http://last/"), Item(L"Other", L"http://other/")}));
    EXPECT_TRUE(batch.Refused().empty());
}

// Every name but Fine is refused, kept in the order added. The "A-" and "I-" prefixes are the ones
// the store uses for argument and icon keys, as the list tests below show.
TEST(QuickImportBatchTest, NamesTheStoreCannotHoldAreSetAsideAndTold) {
    ImportBatch batch;
    for (const wchar_t* name : {L"a=b", L"A-Tool", L"I-con", L"  ", L";note", L"[x", L"Fine"})
        batch.Add(Item(name, L"C:\\x.exe"));
    EXPECT_EQ(batch.Items(), (Items{Item(L"Fine", L"C:\\x.exe")}));
    EXPECT_EQ(batch.Refused(),
              (std::vector<std::wstring>{L"a=b", L"A-Tool", L"I-con", L"  ", L";note", L"[x"}));
    // The message puts each refused name on its own line, as the search for "\nA-Tool" shows; with
    // nothing refused it is empty.
    const std::wstring message = RefusedNamesMessage(batch.Refused());
    EXPECT_NE(message.find(L"\nA-Tool"), std::wstring::npos);
    EXPECT_EQ(RefusedNamesMessage({}), L"");
}

TEST(QuickImportTest, FilesGoToTheImportOfTheModeAndNoneInModeNone) {
    std::map<std::wstring, ShortcutTarget> links{
        {L"C:\\P\\Tool.lnk", {L"C:\\tool.exe", L"-x"}},
        {L"C:\\P\\Games\\Chess.lnk", {L"C:\\chess.exe", L""}},
    };
    int reads = 0;
    QuickImport import({[&](const std::wstring& file) -> std::optional<ShortcutTarget> {
                            ++reads;
                            auto found = links.find(file);
                            if (found == links.end()) return std::nullopt;
                            return found->second;
                        },
                        [](const std::wstring& file) { return L"http://" + file; }});

    import.FileMatch(L"C:\\P\\", L"Tool.lnk");
    // Before Start the mode is None, so a matched file gives nothing.
    EXPECT_EQ(import.Finish().Items(), Items{});

    import.Start(ImportMode::ProgramGroup);
    // Starting the program-group import begins its first program search; StartUserPrograms ends
    // it.
    EXPECT_TRUE(import.InFirstProgramSearch());
    import.FileMatch(L"C:\\P\\", L"Tool.lnk");
    import.StartUserPrograms();
    EXPECT_FALSE(import.InFirstProgramSearch());
    import.FileMatch(L"C:\\P\\Games\\", L"Chess.lnk");
    // Chess lies in a Games folder, so the program-menu rule skips it and only Tool comes out,
    // with its arguments.
    EXPECT_EQ(import.Finish().Items(), Items{Item(L"Tool", L"C:\\tool.exe", L"-x")});
    // Tool is read once and Chess never, so the skip is decided from the path alone.
    EXPECT_EQ(reads, 1) << "a skipped shortcut is not read";
    // Finish sets the mode back to None, which is why each import below calls Start again.
    EXPECT_EQ(import.Mode(), ImportMode::None);

    import.Start(ImportMode::SystemPrograms);
    import.FileMatch(L"C:\\P\\Games\\", L"Chess.lnk");
    // In the system-programs import the Games folder does not keep Chess out.
    EXPECT_EQ(import.Finish().Items(), Items{Item(L"Chess", L"C:\\chess.exe")});

    import.Start(ImportMode::Favorites);
    import.FileMatch(L"C:\\F\\", L"Site.url");
    // The favorite's address comes from the second probe, given the folder and file name joined.
    EXPECT_EQ(import.Finish().Items(), Items{Item(L"Site", L"http://C:\\F\\Site.url")});
}

// Folders are looked up by number through folderOf and named by FolderDisplayName, with a label
// reader that knows only D:\.
TEST(QuickImportTest, NineSystemFoldersKeyedByDisplayNameTheLaterWinning) {
    // Drive roots give their volume labels; two folders named "Music" meet.
    std::map<int, std::wstring> folders{
        {0x24, L"C:\\Windows"},       {0x07, L"C:\\U\\Startup"},
        {0x0b, L"C:\\U\\Start Menu"}, {0x06, L"D:\\"},
        {0x26, L"C:\\Program Files"}, {0x25, L"C:\\Windows\\system32"},
        {0x27, L"C:\\U\\Pictures"},   {0x0d, L"C:\\U\\Music"},
        {0x09, L"E:\\Music"},
    };
    // map::at throws for a number not in the map, so every number the import asks for must be
    // present.
    auto folderOf = [&](int csidl) { return folders.at(csidl); };
    auto displayName = [](std::wstring_view path) {
        return FolderDisplayName(path, [](const std::wstring& root) -> std::optional<std::wstring> {
            if (root == L"D:\\") return L"Data";
            return std::nullopt;
        });
    };
    ImportBatch batch = SystemFolderItems(folderOf, displayName);
    EXPECT_EQ(batch.Items(), (Items{
                                 Item(L"Windows", L"C:\\Windows"),
                                 Item(L"Startup", L"C:\\U\\Startup"),
                                 Item(L"Start Menu", L"C:\\U\\Start Menu"),
                                 Item(L"Data", L"D:\\"),
                                 Item(L"Program Files", L"C:\\Program Files"),
                                 Item(L"system32", L"C:\\Windows\\system32"),
                                 Item(L"Pictures", L"C:\\U\\Pictures"),
                                 Item(L"Music", L"E:\\Music"),
                             }));

    // A folder the shell does not have is left out.
    folders[0x27] = L"";
    // An empty path counts as a folder the shell does not have, so Pictures drops out and seven
    // items remain.
    EXPECT_EQ(SystemFolderItems(folderOf, displayName).Items().size(), 7u);
}

// Each test gets a fresh Lists.ini in the temporary folder; the folder path ends in a slash for
// building list file paths.
class EnsureSystemListTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        folder_ = dir_.wstring() + L"/";
        store_.emplace(PathOf("Lists.ini"));
    }
    // Plans one system import against the store, with the icon check answering iconThere for any
    // path.
    SystemListPlan Plan(SystemImport import, bool iconThere) {
        return PlanSystemList(*store_, folder_, SystemListOf(import),
                              [iconThere](const std::wstring&) { return iconThere; });
    }
    // Reads the keys of the planned list's section from its own list file.
    Names ListKeys(const SystemListPlan& plan) {
        return TMyIni(plan.List.FileName).ReadSection(plan.List.Name);
    }

    std::wstring folder_;
    // Held in an optional so it can be built in SetUp, after the temporary folder exists.
    std::optional<TMyIni> store_;
};

TEST_F(EnsureSystemListTest, TheFirstImportMakesBarListAndFileTheNextOnlyItsList) {
    // The first plan needs both a new bar and a new list, and names the list file after the bar.
    SystemListPlan first = Plan(SystemImport::Favorites, true);
    EXPECT_TRUE(first.NewBar);
    EXPECT_TRUE(first.NewList);
    EXPECT_EQ(first.List, (TPList{L"收藏夹", ListFilePath(folder_, L"系统_List.ini")}));
    EXPECT_FALSE(store_->ValueExists(L"BarList", L"系统")) << "planning writes nothing";

    // Writing the plan adds the bar entry, the list's name, the list's icon key and the found
    // items.
    EnsureSystemList(*store_, first, {Item(L"Daily", L"http://d/")});
    EXPECT_EQ(store_->ReadString(L"BarList", L"系统"), L"系统_List.ini");
    EXPECT_EQ(ReadListNames(*store_, L"系统"), Names{L"收藏夹"});
    EXPECT_EQ(store_->ReadString(L"系统", L"I-收藏夹"), L"Images\\Icons\\Favorites.ico");
    EXPECT_EQ(ListKeys(first), Names{L"Daily"});

    // Another import without its icon file, finding nothing: an empty list.
    SystemListPlan second = Plan(SystemImport::SystemPrograms, false);
    // The bar now exists, so only a new list is planned; with the icon check failing, no "I-" key
    // is written for it.
    EXPECT_FALSE(second.NewBar);
    EXPECT_TRUE(second.NewList);
    EnsureSystemList(*store_, second, {});
    EXPECT_EQ(ReadListNames(*store_, L"系统"), (Names{L"收藏夹", L"系统程序"}));
    EXPECT_FALSE(store_->ValueExists(L"系统", L"I-系统程序"));
    EXPECT_TRUE(ListKeys(second).empty());

    // Again: the items found are rewritten, the others stay, the store is as it was.
    SystemListPlan again = Plan(SystemImport::Favorites, true);
    // The list exists already, so writing this plan must not change the store.
    EXPECT_FALSE(again.NewList);
    const Names storeBefore = store_->ReadSection(L"系统");
    EnsureSystemList(*store_, again,
                     {Item(L"daily", L"http://changed/"), Item(L"Tool", L"C:\\t.exe", L"-q")});
    // The store's bar section is unchanged. "daily" rewrites Daily's value under the spelling
    // already there, and Tool brings its "A-" key.
    EXPECT_EQ(Names(store_->ReadSection(L"系统")), storeBefore);
    EXPECT_EQ(ListKeys(again), (Names{L"Daily", L"Tool", L"A-Tool"}));
    EXPECT_EQ(TMyIni(again.List.FileName).ReadString(L"收藏夹", L"Daily"), L"http://changed/");
}

// The first probe makes an .exe target from the path after its first three characters, so
// "D:\Games.lnk" gives "C:\Games.lnk.exe"; Doc.lnk points at a document and is dropped.
TEST(QuickImportTest, DesktopShortcutsGiveTheirProgramsInOrder) {
    ImportProbes probes{[](const std::wstring& file) -> std::optional<ShortcutTarget> {
                            if (file.ends_with(L"Doc.lnk"))
                                return ShortcutTarget{L"C:\\a.doc", L""};
                            return ShortcutTarget{L"C:\\" + file.substr(3) + L".exe", L""};
                        },
                        {}};
    // Names come from the shortcut file names without ".lnk", in the order the files were given.
    ImportBatch batch = DesktopItems({L"D:\\Games.lnk", L"D:\\Doc.lnk", L"D:\\Zip.lnk"}, probes);
    EXPECT_EQ(batch.Items(),
              (Items{Item(L"Games", L"C:\\Games.lnk.exe"), Item(L"Zip", L"C:\\Zip.lnk.exe")}));
}

}  // namespace
}  // namespace wq
