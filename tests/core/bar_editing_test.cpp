/*
 * Tests the checks on new bar and list names, the choice kept by BarTree, and BarEditor's edits of
 * a bar store, Lists.ini, together with each bar's list file under TextFile\. BarEditorTest writes
 * a fresh store of three bars into a temporary folder. It loads the store through SideBarModel
 * into the editor's tree. Each test chooses a node, calls Rename, Move, Delete or SetListIcon, and
 * checks the files on disk, the returned TreeEdit and the tree. RefusingStorage lets a test make
 * file replacements fail or look at the disk just before one happens.
 */
#include "core/add_form/bar_editing.h"

#include <functional>

#include <gtest/gtest.h>

#include "core/text/unicode.h"
#include "temp_folder.h"

namespace wq {
namespace {

using Names = std::vector<std::wstring>;

// Cases run in the order the user meets the checks. The bar is checked before the list, which is
// why two empty names give the bar's message. Names are trimmed first, so "Same" against "Same "
// is a clash, and 246 characters inside blanks pass while 247 fail. A list name has no length
// limit and no file-name character limit. The "I-" check matches upper case only, since "i-工具"
// passes.
TEST(BarEditingChecksTest, NewListNamesAreCheckedTrimmedInTheOrderTheUserFixesThem) {
    const std::wstring longBar(247, L'长');
    struct Case {
        std::wstring bar, list;
        std::optional<std::wstring> refusal;  // empty text: refused, any text
    } cases[] = {
        {L"  ", L"Tools", L"请输入或者选择一个大项."},
        {L"Work", L" \t", L"请输入一个列表名称."},
        {L"", L"", L"请输入或者选择一个大项."},
        {L" Same", L"Same ", L"大项和列表名称不能相同."},
        {L"a=b", L"Tools", L"名称中不能含有 \"=\"."},
        {L"Work", L"x]", L"名称中不能含有 \"]\"."},
        {L"barlist", L"Tools", L"\"barlist\" 是保留的名称, 请使用其他大项名称."},
        {L"RestoreList", L"Tools", L""},
        {L";Work", L"Tools", L"名称不能以 \";\" 开头."},
        {L"..\\..\\Work", L"Tools", L"大项名称中不能含有 \\ / : * ? \" < > | 等字符."},
        {L"a/b", L"Tools", L""},
        {L"a?", L"Tools", L""},
        {longBar, L"Tools", L"大项名称过长, 最多 246 个字符."},
        {L"Work", L"WI-FI", L"列表名称中不能含有 \"I-\"."},
        // Fine: the limit is the list file's name, blanks go, and a list's
        // name may be long and hold what file names cannot.
        {L" " + longBar.substr(1) + L" ", L"Tools", std::nullopt},
        {L"Work", std::wstring(600, L'表') + L"/?", std::nullopt},
        {L"工作 台", L"i-工具", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.bar + L" | " + c.list));
        std::optional<Refusal> refused = CheckNewList(c.bar, c.list);
        // An ASSERT stops the whole test, not only this case.
        ASSERT_EQ(refused.has_value(), c.refusal.has_value());
        if (!refused) continue;
        // None of these refusals carries a caption.
        EXPECT_EQ(refused->Caption, L"");
        if (!c.refusal->empty()) {
            EXPECT_EQ(refused->Text, *c.refusal);
        }
    }
}

TEST(BarTreeTest, TheChoiceFollowsMovesAndIsDroppedByRemovalsAndStaleRefills) {
    BarTree tree;
    tree.Fill({{L"A", L"A_List.ini", {{L"a1", L"", L""}, {L"a2", L"", L""}, {L"a3", L"", L""}}},
               {L"B", L"B_List.ini", {}}});
    // A freshly filled tree has nothing chosen, so Move has nothing to act on.
    EXPECT_EQ(tree.Selection(), TreeSelection{});
    EXPECT_FALSE(tree.Move(MoveDirection::Up));  // nothing chosen

    // a3 at index 2 rises to index 0 in two moves, and the choice follows it.
    tree.ChooseList(0, 2);
    ASSERT_TRUE(tree.Move(MoveDirection::Up));
    ASSERT_TRUE(tree.Move(MoveDirection::Up));
    EXPECT_EQ(tree.Bars()[0].Lists, (Names{L"a3", L"a1", L"a2"}));
    EXPECT_EQ(*tree.ChosenList(), L"a3");
    EXPECT_FALSE(tree.Move(MoveDirection::Up));  // the first of its bar

    // Choosing a bar keeps the list index; a bar moves among the bars.
    tree.ChooseBar(1);
    EXPECT_EQ(tree.Selection(), (TreeSelection{TreeChoice::Bar, 1, 0}));
    EXPECT_EQ(tree.ChosenList(), nullptr);
    // Bar 1 is the last bar, so it cannot move down.
    EXPECT_FALSE(tree.Move(MoveDirection::Down));
    ASSERT_TRUE(tree.Move(MoveDirection::Up));
    EXPECT_EQ(tree.Bars()[0].Name, L"B");
    EXPECT_EQ(tree.Selection(), (TreeSelection{TreeChoice::Bar, 0, 0}));

    // B, which has just moved to index 0, is removed, and the choice is dropped with it.
    tree.RemoveChosen();
    EXPECT_EQ(tree.Selection().Kind, TreeChoice::Nothing);
    ASSERT_EQ(tree.Bars().size(), 1u);
    EXPECT_FALSE(tree.Move(MoveDirection::Down));

    // A refill keeps a choice whose place holds the same name, and drops one
    // whose place now holds another or is gone. An empty side bar changes nothing.
    tree.ChooseList(0, 1);
    // Index 1 held a1 before this fill and still holds a1, so the choice stays. The next fill
    // leaves index 1 empty, so the choice goes.
    tree.Fill({{L"A", L"A_List.ini", {{L"x", L"", L""}, {L"a1", L"", L""}}}});
    EXPECT_EQ(tree.Selection(), (TreeSelection{TreeChoice::List, 0, 1}));
    tree.Fill({{L"A", L"A_List.ini", {{L"a1", L"", L""}}}});
    EXPECT_EQ(tree.Selection().Kind, TreeChoice::Nothing);
    tree.Fill({});
    EXPECT_EQ(tree.Bars(), (std::vector<TreeBar>{{L"A", {L"a1"}}}));
}

// A failing write of one file, as a read-only or locked file gives on Windows.
class RefusingStorage final : public IniStorage {
  public:
    // Every call is passed through to the system storage, except Replace.
    FileStamp Stamp(const std::wstring& path) override { return real_.Stamp(path); }
    ReadResult Read(const std::wstring& path, std::string& bytes, FileStamp& stamp) override {
        return real_.Read(path, bytes, stamp);
    }
    std::unique_ptr<StorageLock> Lock(const std::wstring& path) override {
        return real_.Lock(path);
    }
    bool Replace(const std::wstring& path, std::string_view bytes, FileStamp& stamp) override {
        // The hook runs before the refusal is checked, so it sees every attempted replacement,
        // including refused ones.
        if (beforeReplace) beforeReplace(path);
        // While `refusing` is set, every Replace fails, for the store and for list files alike,
        // and the file is not touched.
        return !refusing && real_.Replace(path, bytes, stamp);
    }
    bool MoveOver(const std::wstring& from, const std::wstring& to) override {
        return real_.MoveOver(from, to);
    }
    bool Remove(const std::wstring& path) override { return real_.Remove(path); }
    const AnsiCodec& Ansi() const override { return real_.Ansi(); }

    bool refusing = false;
    // Sees the files on disk as a process killed just before a replacement leaves them.
    std::function<void(const std::wstring& path)> beforeReplace;

  private:
    // Each instance passes its calls on to the system storage.
    IniStorage& real_ = SystemIniStorage();
};

// A program folder with a store of three bars: Work (Tools with an icon,
// Games), Home (Tools) and Empty (no lists, no list file).
class BarEditorTest : public TempFolderTest {
  protected:
    // store_ and editor_ are built only once the temporary folder exists, and the editor refers to
    // *store_, so the store comes first. The Work bar's Games has an empty icon key. Empty has a
    // BarList key but no section and no list file. Reload then loads the tree as the dialog would
    // see it.
    void SetUp() override {
        TempFolderTest::SetUp();
        folder_ = dir_.wstring() + L"/";
        store_.emplace(PathOf("Lists.ini"), storage_);
        editor_.emplace(*store_, folder_);
        PutStore(
            "[BarList]\r\nWork=Work_List.ini\r\nHome=Home_List.ini\r\nEmpty=Empty_List.ini\r\n"
            "[Work]\r\nTools=Tools\r\nI-Tools=t.ico\r\nGames=Games\r\nI-Games=\r\n"
            "[Home]\r\nTools=Tools\r\n");
        PutList(L"Work_List.ini",
                "[Tools]\r\nEdit=C:\\edit.exe\r\nA-Edit=-n\r\nI-Edit=e.ico\r\nCalc=C:\\calc.exe\r\n"
                "[Games]\r\nMines=C:\\mines.exe\r\n");
        PutList(L"Home_List.ini", "[Tools]\r\nPaint=C:\\paint.exe\r\n");
        Reload();
    }

    void PutStore(const std::string& text) { Put("Lists.ini", text); }
    void PutList(const std::wstring& name, const std::string& text) {
        // Written in binary so the "\r\n" line ends stay as given.
        std::ofstream(std::filesystem::path(ListPath(name)), std::ios::binary) << text;
    }
    std::wstring ListPath(const std::wstring& name) const { return ListFilePath(folder_, name); }
    bool ListFileExists(const std::wstring& name) const {
        return std::filesystem::exists(std::filesystem::path(ListPath(name)));
    }
    // The tree as the side bar shows the store now.
    void Reload() {
        side_.LoadBars(*store_);
        editor_->Tree().Fill(side_.Sections());
    }
    Names Keys(const std::wstring& section) { return store_->ReadSection(section); }
    Names ListKeys(const std::wstring& file, const std::wstring& section) {
        // A new TMyIni on each call reads the list file as it is on disk now.
        return TMyIni(ListPath(file)).ReadSection(section);
    }
    // The side bar after the edit's change: the same as rebuilt from the store.
    void ExpectSideBarFollowsStore(const TreeEdit& edit) {
        // An edit without SideBarChange leaves side_ as it was, and that state must still match a
        // rebuild.
        if (edit.SideBarChange) edit.SideBarChange(side_);
        SideBarModel fresh;
        fresh.LoadBars(*store_);
        EXPECT_EQ(side_.Sections(), fresh.Sections());
    }

    std::wstring folder_;
    RefusingStorage storage_;
    std::optional<TMyIni> store_;
    SideBarModel side_;
    std::optional<BarEditor> editor_;
};

TEST_F(BarEditorTest, CreatingAListWritesTheStoreOnceAndAnEmptyListFile) {
    // Blanks around the names are trimmed. The new list file holds only the two bytes of a UTF-16
    // little-endian byte-order mark. With an empty icon, no I- key is written.
    CreatedList created = CreateList(*store_, folder_, L" Office ", L" Mail ", L"");
    EXPECT_EQ(created.Bar, L"Office");
    EXPECT_EQ(created.List, L"Mail");
    EXPECT_EQ(created.ListFileName, L"Office_List.ini");
    EXPECT_EQ(store_->ReadString(L"BarList", L"Office"), L"Office_List.ini");
    EXPECT_EQ(Keys(L"Office"), Names{L"Mail"});
    EXPECT_EQ(store_->ReadString(L"Office", L"Mail"), L"Mail");
    EXPECT_EQ(Get("TextFile\\Office_List.ini"), "\xFF\xFE");

    // Again, spelled otherwise, with an icon: only the icon key is added and
    // the list file keeps what it holds.
    PutList(L"Office_List.ini", "[Mail]\r\nm=C:\\m.exe\r\n");
    // Bar and list are matched without regard to case, and the stored spelling is kept. The
    // BarList key is not added twice, and only the I-Mail key is new.
    created = CreateList(*store_, folder_, L"office", L"MAIL", L"C:\\m.ico");
    EXPECT_EQ(created.Bar, L"Office");
    EXPECT_EQ(created.List, L"Mail");
    EXPECT_EQ(Keys(L"BarList"), (Names{L"Work", L"Home", L"Empty", L"Office"}));
    EXPECT_EQ(Keys(L"Office"), (Names{L"Mail", L"I-Mail"}));
    EXPECT_EQ(store_->ReadString(L"Office", L"I-Mail"), L"C:\\m.ico");
    EXPECT_EQ(ListKeys(L"Office_List.ini", L"Mail"), Names{L"m"});
}

// A folder in the list file's place makes its creation fail. The store stays byte for byte the
// same, which shows that the list file is made before the store is written.
TEST_F(BarEditorTest, CreatingAListChangesNothingWhenItsListFileCannotBeMade) {
    const std::string before = Get("Lists.ini");
    // A folder where the list file would go.
    std::filesystem::create_directory(std::filesystem::path(ListPath(L"Office_List.ini")));
    EXPECT_THROW(CreateList(*store_, folder_, L"Office", L"Mail", L""), IniWriteError);
    EXPECT_EQ(Get("Lists.ini"), before);
}

TEST_F(BarEditorTest, RenamingABarMovesItsFileSectionAndKeyAndFollowsTheShownList) {
    editor_->Tree().ChooseBar(0);
    const TPList shown{L"Games", ListPath(L"Work_List.ini")};
    // Work is renamed to Job. The list file moves to the new name. The BarList key is renamed in
    // its place, so the order of bars is kept. The section is copied with every key, including the
    // icons. The shown list, Games in Work's file, comes back pointing at Job's file.
    TreeEdit edit = editor_->Rename(L"  Job  ", shown);
    ASSERT_FALSE(edit.Refused);
    EXPECT_TRUE(edit.StoreChanged);

    EXPECT_FALSE(ListFileExists(L"Work_List.ini"));
    EXPECT_EQ(ListKeys(L"Job_List.ini", L"Tools"), (Names{L"Edit", L"A-Edit", L"I-Edit", L"Calc"}));
    EXPECT_EQ(Keys(L"BarList"), (Names{L"Job", L"Home", L"Empty"}));
    EXPECT_EQ(store_->ReadString(L"BarList", L"Job"), L"Job_List.ini");
    EXPECT_EQ(Keys(L"Job"), (Names{L"Tools", L"I-Tools", L"Games", L"I-Games"}));
    EXPECT_EQ(store_->ReadString(L"Job", L"I-Tools"), L"t.ico");
    // The old section goes: a later bar named Work starts empty.
    EXPECT_FALSE(store_->SectionExists(L"Work"));
    EXPECT_EQ(editor_->Tree().Bars()[0].Name, L"Job");
    EXPECT_EQ(edit.ShownListNow, (TPList{L"Games", ListPath(L"Job_List.ini")}));
    ExpectSideBarFollowsStore(edit);

    // The shown list of another bar stays where it is.
    editor_->Tree().ChooseBar(1);
    // Bar 1 is Home. The shown list lies in Job's file, so ShownListNow stays empty.
    edit = editor_->Rename(L"Family", TPList{L"Tools", ListPath(L"Job_List.ini")});
    EXPECT_FALSE(edit.ShownListNow);
    ExpectSideBarFollowsStore(edit);
}

TEST_F(BarEditorTest, RenamingABarKeepsItsItemsWhereTheStoreLooksAtEveryMoment) {
    // A kill before the store's write leaves the old store: its list file must
    // still be there; after it, the store names the new file.
    int storeWrites = 0;
    // At the one store write, both the old and the new list file hold Games. So the copy is made
    // before the store names it, and the old file goes only afterwards.
    storage_.beforeReplace = [&](const std::wstring& path) {
        if (path != PathOf("Lists.ini")) return;
        ++storeWrites;
        EXPECT_EQ(ListKeys(L"Work_List.ini", L"Games"), Names{L"Mines"});
        EXPECT_EQ(ListKeys(L"Job_List.ini", L"Games"), Names{L"Mines"});
    };
    editor_->Tree().ChooseBar(0);
    ASSERT_FALSE(editor_->Rename(L"Job", {}).Refused);
    EXPECT_EQ(storeWrites, 1);
    EXPECT_FALSE(ListFileExists(L"Work_List.ini"));
    EXPECT_EQ(ListKeys(L"Job_List.ini", L"Games"), Names{L"Mines"});
}

TEST_F(BarEditorTest, RenamingABarWithoutListsOrFileLeavesNoSection) {
    // Bar 2 is Empty. Only its BarList key changes, and neither a section nor a list file is made.
    editor_->Tree().ChooseBar(2);
    TreeEdit edit = editor_->Rename(L"Spare", {});
    ASSERT_FALSE(edit.Refused);
    EXPECT_EQ(Keys(L"BarList"), (Names{L"Work", L"Home", L"Spare"}));
    EXPECT_FALSE(store_->SectionExists(L"Spare"));
    EXPECT_FALSE(ListFileExists(L"Spare_List.ini"));
}

TEST_F(BarEditorTest, RefusedRenamesChangeNothing) {
    const std::string store = Get("Lists.ini");
    struct Case {
        const char* name;
        TreeSelection choice;
        std::wstring typed;
        Refusal refusal;
    } cases[] = {
        {"empty field", {TreeChoice::Bar, 0, 0}, L"", {L"请输入需要修改的名称.", L"Error"}},
        {"blank bar name", {TreeChoice::Bar, 0, 0}, L"  ", {L"大项名称不能为空."}},
        {"another bar's name",
         {TreeChoice::Bar, 0, 0},
         L"home",
         {L"已有名为 \"Home\" 的大项, 请使用其他名称."}},
        {"a name no store holds", {TreeChoice::List, 0, 0}, L"a=b", {L"名称中不能含有 \"=\"."}},
        {"another list of the bar",
         {TreeChoice::List, 0, 0},
         L" GAMES ",
         {L"大项 \"Work\" 中已有名为 \"Games\" 的列表, 请使用其他名称."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.choice.Kind == TreeChoice::Bar)
            editor_->Tree().ChooseBar(c.choice.Bar);
        else
            editor_->Tree().ChooseList(c.choice.Bar, c.choice.List);
        TreeEdit edit = editor_->Rename(c.typed, {});
        EXPECT_EQ(edit.Refused, c.refusal);
        EXPECT_FALSE(edit.StoreChanged);
    }
    EXPECT_EQ(Get("Lists.ini"), store);
    EXPECT_TRUE(ListFileExists(L"Work_List.ini"));

    // The same name, or nothing chosen: nothing to do.
    editor_->Tree().ChooseList(0, 1);
    // Index 1 is Games, so " Games" trims to the same name and nothing is written.
    EXPECT_FALSE(editor_->Rename(L" Games", {}).StoreChanged);
    editor_->Tree().ChooseNothing();
    EXPECT_FALSE(editor_->Rename(L"Other", {}).StoreChanged);
    EXPECT_EQ(Get("Lists.ini"), store);
}

TEST_F(BarEditorTest, ABarWhoseListFileCannotBeRenamedKeepsItsName) {
    // A Job_List.ini already there makes the file rename fail. The store, the old list file and
    // the tree all keep Work.
    PutList(L"Job_List.ini", "[Stray]\r\n");
    const std::string store = Get("Lists.ini");
    editor_->Tree().ChooseBar(0);
    TreeEdit edit = editor_->Rename(L"Job", {});
    ASSERT_TRUE(edit.Refused);
    EXPECT_EQ(
        edit.Refused->Text,
        L"无法将列表文件 \"Work_List.ini\" 改名为 \"Job_List.ini\" (该文件可能已存在或正被使用), "
        L"大项未改名.");
    EXPECT_EQ(Get("Lists.ini"), store);
    EXPECT_EQ(ListKeys(L"Work_List.ini", L"Games"), Names{L"Mines"});
    EXPECT_EQ(editor_->Tree().Bars()[0].Name, L"Work");
}

TEST_F(BarEditorTest, AStoreThatRefusesItsWriteLeavesTheListFileAsItWas) {
    const std::string workFile = Get("TextFile\\Work_List.ini");
    storage_.refusing = true;
    editor_->Tree().ChooseBar(0);
    // The bar's rename throws, and both list files are left as they were: Work's file is still
    // there and Job's file is not.
    EXPECT_THROW(editor_->Rename(L"Job", {}), IniWriteError);
    EXPECT_TRUE(ListFileExists(L"Work_List.ini"));
    EXPECT_FALSE(ListFileExists(L"Job_List.ini"));

    editor_->Tree().ChooseList(0, 0);
    // Renaming Tools throws too. The list file keeps its section and keys, and the tree keeps the
    // list's old name.
    EXPECT_THROW(editor_->Rename(L"Utilities", {}), IniWriteError);
    EXPECT_EQ(ListKeys(L"Work_List.ini", L"Tools"),
              (Names{L"Edit", L"A-Edit", L"I-Edit", L"Calc"}));
    EXPECT_FALSE(TMyIni(ListPath(L"Work_List.ini")).SectionExists(L"Utilities"));
    EXPECT_EQ(editor_->Tree().Bars()[0].Lists, (Names{L"Tools", L"Games"}));

    // Once the store takes writes again, the same rename goes through.
    storage_.refusing = false;
    EXPECT_TRUE(editor_->Rename(L"Utilities", {}).StoreChanged);
}

TEST_F(BarEditorTest, RenamingAListMovesItsItemsInOrderAndKeepsItsPlaceAndIcon) {
    editor_->Tree().ChooseList(0, 0);
    const TPList shown{L"Tools", ListPath(L"Work_List.ini")};
    // The list's section moves within Work's file with its keys in order and with their values.
    // Its store key and I- key are renamed in place, so the list keeps its position and its icon.
    // Home has its own Tools, which stays untouched.
    TreeEdit edit = editor_->Rename(L" 工具 ", shown);
    ASSERT_FALSE(edit.Refused);

    EXPECT_EQ(ListKeys(L"Work_List.ini", L"工具"), (Names{L"Edit", L"A-Edit", L"I-Edit", L"Calc"}));
    TMyIni work(ListPath(L"Work_List.ini"));
    EXPECT_EQ(work.ReadString(L"工具", L"A-Edit"), L"-n");
    EXPECT_FALSE(work.SectionExists(L"Tools"));
    EXPECT_EQ(Keys(L"Work"), (Names{L"工具", L"I-工具", L"Games", L"I-Games"}));
    EXPECT_EQ(store_->ReadString(L"Work", L"I-工具"), L"t.ico");
    // Home's list of the old name is another list.
    EXPECT_EQ(Keys(L"Home"), Names{L"Tools"});
    EXPECT_EQ(ListKeys(L"Home_List.ini", L"Tools"), Names{L"Paint"});
    EXPECT_EQ(edit.ShownListNow, (TPList{L"工具", shown.FileName}));
    ExpectSideBarFollowsStore(edit);

    // Home's Tools is not the shown list, though it has its name.
    editor_->Tree().ChooseList(1, 0);
    // The shown list is matched by its file as well as its name, so Home's Tools is not Work's
    // shown Tools.
    edit = editor_->Rename(L"Brushes", TPList{L"Tools", ListPath(L"Work_List.ini")});
    EXPECT_FALSE(edit.ShownListNow);
    ExpectSideBarFollowsStore(edit);
}

TEST_F(BarEditorTest, MovesFollowTheItemAndWriteTheNewOrder) {
    editor_->Tree().ChooseBar(1);
    // Moving a bar reorders the BarList keys with their values. It asks for a rebuild of the side
    // bar rather than giving a change to apply.
    TreeEdit edit = editor_->Move(MoveDirection::Up);
    EXPECT_TRUE(edit.StoreChanged);
    EXPECT_TRUE(edit.RebuildSideBar);
    EXPECT_FALSE(edit.SideBarChange);  // the side bar keeps its order until the dialog closes
    EXPECT_EQ(Keys(L"BarList"), (Names{L"Home", L"Work", L"Empty"}));
    EXPECT_EQ(store_->ReadString(L"BarList", L"Work"), L"Work_List.ini");
    EXPECT_FALSE(editor_->Move(MoveDirection::Up).StoreChanged);  // Home is first now

    // After the move, index 1 is Work. A list moves together with its I- key.
    editor_->Tree().ChooseList(1, 0);  // Work ▸ Tools
    edit = editor_->Move(MoveDirection::Down);
    EXPECT_EQ(Keys(L"Work"), (Names{L"Games", L"I-Games", L"Tools", L"I-Tools"}));
    EXPECT_EQ(store_->ReadString(L"Work", L"I-Tools"), L"t.ico");
    EXPECT_EQ(*editor_->Tree().ChosenList(), L"Tools");
    EXPECT_FALSE(editor_->Move(MoveDirection::Down).StoreChanged);
    editor_->Move(MoveDirection::Up);
    EXPECT_EQ(Keys(L"Work"), (Names{L"Tools", L"I-Tools", L"Games", L"I-Games"}));
    // After a bar move the side bar is rebuilt from the store; list moves
    // change it in step.
    side_.LoadBars(*store_);
    ExpectSideBarFollowsStore(editor_->Move(MoveDirection::Down));
}

TEST_F(BarEditorTest, WhatTheStoreGainedByHandSurvivesRewrites) {
    // The dialog shows the store as it was; then a bar and a list are added by hand.
    PutStore(
        "[BarList]\r\nWork=Work_List.ini\r\nHome=Home_List.ini\r\nEmpty=Empty_List.ini\r\n"
        "Hand=Hand.ini\r\n"
        "[Work]\r\nTools=Tools\r\nI-Tools=t.ico\r\nGames=Games\r\nI-Games=\r\nNew=New\r\n"
        "[Home]\r\nTools=Tools\r\n");
    editor_->Tree().ChooseList(0, 1);
    editor_->Move(MoveDirection::Up);
    // Games at index 1 rises above Tools. The hand-added New stays after them and gains an empty
    // I-New key.
    EXPECT_EQ(Keys(L"Work"), (Names{L"Games", L"I-Games", L"Tools", L"I-Tools", L"New", L"I-New"}));
    editor_->Tree().ChooseBar(2);
    // Bar index 2 is Empty, which rises above Home. The hand-added Hand stays last, with its
    // value.
    editor_->Move(MoveDirection::Up);
    EXPECT_EQ(Keys(L"BarList"), (Names{L"Work", L"Empty", L"Home", L"Hand"}));
    EXPECT_EQ(store_->ReadString(L"BarList", L"Hand"), L"Hand.ini");
}

TEST_F(BarEditorTest, OperationsOnWhatTheStoreNoLongerHoldsAreRefused) {
    // The store now lacks Home and Work's Games, while the tree still shows both. Every operation
    // is refused with a text naming the missing item. It asks for a rebuild, and the store, Home's
    // list file and the tree's three bars stay as they were.
    PutStore(
        "[BarList]\r\nWork=Work_List.ini\r\nEmpty=Empty_List.ini\r\n[Work]\r\nTools=Tools\r\n");
    const std::string store = Get("Lists.ini");
    struct Case {
        const char* name;
        TreeSelection choice;
        std::function<TreeEdit()> act;
        std::wstring refusal;
    } cases[] = {
        {"rename a gone list",
         {TreeChoice::List, 0, 1},
         [&] { return editor_->Rename(L"X", {}); },
         L"列表 \"Games\" 已不在大项 \"Work\" 中."},
        {"move onto a gone list",
         {TreeChoice::List, 0, 0},
         [&] { return editor_->Move(MoveDirection::Down); },
         L"列表 \"Games\" 已不在大项 \"Work\" 中."},
        {"move a bar past a gone one",
         {TreeChoice::Bar, 0, 0},
         [&] { return editor_->Move(MoveDirection::Down); },
         L"大项 \"Home\" 已不存在."},
        {"delete a gone bar",
         {TreeChoice::Bar, 1, 0},
         [&] { return editor_->Delete({}); },
         L"大项 \"Home\" 已不存在."},
        {"icon of a gone list",
         {TreeChoice::List, 0, 1},
         [&] { return editor_->SetListIcon(L"C:\\x.ico"); },
         L"列表 \"Games\" 已不在大项 \"Work\" 中."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.choice.Kind == TreeChoice::Bar)
            editor_->Tree().ChooseBar(c.choice.Bar);
        else
            editor_->Tree().ChooseList(c.choice.Bar, c.choice.List);
        TreeEdit edit = c.act();
        ASSERT_TRUE(edit.Refused);
        EXPECT_EQ(edit.Refused->Text, c.refusal);
        EXPECT_TRUE(edit.RebuildSideBar);
    }
    EXPECT_EQ(Get("Lists.ini"), store);
    EXPECT_TRUE(ListFileExists(L"Home_List.ini"));
    EXPECT_EQ(editor_->Tree().Bars().size(), 3u);
}

TEST_F(BarEditorTest, DeletingAListErasesItInTheFileOfTheBarItWasChosenIn) {
    editor_->Tree().ChooseList(0, 0);  // Work ▸ Tools; Home has a Tools too
    const TPList homeTools{L"Tools", ListPath(L"Home_List.ini")};
    // Tools leaves the store, with its I- key, and leaves Work's file. Home's Tools stays.
    // CloseTab names the list. The shown list lies in Home's file, so ShownListDeleted is false,
    // and the choice is dropped.
    TreeEdit edit = editor_->Delete(homeTools);
    EXPECT_TRUE(edit.StoreChanged);
    EXPECT_EQ(Keys(L"Work"), (Names{L"Games", L"I-Games"}));
    EXPECT_FALSE(TMyIni(ListPath(L"Work_List.ini")).SectionExists(L"Tools"));
    EXPECT_EQ(ListKeys(L"Home_List.ini", L"Tools"), Names{L"Paint"});
    EXPECT_EQ(edit.CloseTab, std::wstring(L"Tools"));
    EXPECT_FALSE(edit.ShownListDeleted);
    EXPECT_EQ(editor_->Tree().Selection().Kind, TreeChoice::Nothing);
    EXPECT_EQ(editor_->Tree().Bars()[0].Lists, Names{L"Games"});
    ExpectSideBarFollowsStore(edit);

    // The last list of Home, which is shown, and whose list file is gone.
    std::filesystem::remove(std::filesystem::path(ListPath(L"Home_List.ini")));
    editor_->Tree().ChooseList(1, 0);
    // Home's only list is deleted while its list file is missing. The section is emptied, the
    // BarList key stays, and no list file is made.
    edit = editor_->Delete(homeTools);
    EXPECT_TRUE(edit.ShownListDeleted);
    EXPECT_TRUE(Keys(L"Home").empty());
    EXPECT_EQ(Keys(L"BarList"), (Names{L"Work", L"Home", L"Empty"}));  // the bar stays
    EXPECT_FALSE(ListFileExists(L"Home_List.ini"));
    ExpectSideBarFollowsStore(edit);
}

TEST_F(BarEditorTest, AListFileThatRefusesTheDeleteIsReportedAfterTheStoreChanged) {
    std::filesystem::remove(std::filesystem::path(ListPath(L"Work_List.ini")));
    std::filesystem::create_directory(std::filesystem::path(ListPath(L"Work_List.ini")));
    editor_->Tree().ChooseList(0, 0);
    // The list file cannot be written, yet the store and tree still lose the list. The failure
    // comes back as a warning that names the file's path.
    TreeEdit edit = editor_->Delete({});
    EXPECT_EQ(edit.Warning, L"Unable to write to " + ListPath(L"Work_List.ini"));
    EXPECT_EQ(Keys(L"Work"), (Names{L"Games", L"I-Games"}));
    EXPECT_EQ(editor_->Tree().Bars()[0].Lists, Names{L"Games"});
    ExpectSideBarFollowsStore(edit);
}

TEST_F(BarEditorTest, DeletingABarRemovesItsSectionKeyAndListFile) {
    editor_->Tree().ChooseBar(0);
    const TPList shown{L"Games", ListPath(L"Work_List.ini")};
    // The BarList key, the section and Work's list file all go. The shown Games lived in that
    // file, so it is reported deleted, and its tab is named to be closed.
    TreeEdit edit = editor_->Delete(shown);
    EXPECT_EQ(Keys(L"BarList"), (Names{L"Home", L"Empty"}));
    EXPECT_FALSE(store_->SectionExists(L"Work"));
    EXPECT_FALSE(ListFileExists(L"Work_List.ini"));
    EXPECT_TRUE(ListFileExists(L"Home_List.ini"));
    EXPECT_TRUE(edit.ShownListDeleted);
    EXPECT_EQ(edit.CloseTab, std::wstring(L"Games"));
    EXPECT_FALSE(edit.Warning);
    EXPECT_EQ(editor_->Tree().Selection().Kind, TreeChoice::Nothing);
    ExpectSideBarFollowsStore(edit);

    // A list file named outside TextFile\ by hand is not touched.
    PutStore("[BarList]\r\nHome=..\\Lists.ini\r\n[Home]\r\nTools=Tools\r\n");
    // The file name comes from the bar's name, not from the value written by hand. Deleting the
    // bar therefore removes Home_List.ini and leaves Lists.ini in place.
    EXPECT_EQ(ListFileOfBar(*store_, L"Home"), L"Home_List.ini");
    editor_->Tree().ChooseBar(0);
    edit = editor_->Delete({});
    EXPECT_FALSE(ListFileExists(L"Home_List.ini"));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "Lists.ini"));
}

TEST_F(BarEditorTest, OnlyAChosenListTakesAnIcon) {
    editor_->Tree().ChooseBar(0);
    // With a bar chosen, no icon is written.
    EXPECT_FALSE(editor_->SetListIcon(L"C:\\x.ico").StoreChanged);
    EXPECT_EQ(editor_->ChosenListIcon(), L"");
    editor_->Tree().ChooseList(0, 1);
    // Games has an empty I-Games key, so its icon is reported as empty until one is set.
    EXPECT_EQ(editor_->ChosenListIcon(), L"");
    TreeEdit edit = editor_->SetListIcon(L"C:\\x.ico");
    EXPECT_EQ(store_->ReadString(L"Work", L"I-Games"), L"C:\\x.ico");
    EXPECT_EQ(editor_->ChosenListIcon(), L"C:\\x.ico");
    ExpectSideBarFollowsStore(edit);
}

}  // namespace
}  // namespace wq
