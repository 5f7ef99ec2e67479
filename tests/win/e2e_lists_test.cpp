// End to end: the pages of the add and edit dialog that create lists and edit
// bars and lists, in the real program. What they did is read from the store,
// the list files, the main window's shown list, and the side bar through the
// editing page's tree, which is a copy of it made at every opening.
#include <gtest/gtest.h>

#include <algorithm>

#include "add_form_driver.h"
#include "main_window_fixture.h"
#include "ui/add_form/edit_bar_page_ids.h"
#include "ui/add_form/new_list_page_ids.h"

namespace wq {
namespace {

using Names = std::vector<std::wstring>;

// A 16 by 16 icon file: one 32-bit image and its mask.
std::string IconFileBytes() {
    auto le = [](uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
        return out;
    };
    const uint32_t imageSize = 40 + 16 * 16 * 4 + 16 * 4;
    std::string ico = le(0, 2) + le(1, 2) + le(1, 2);
    ico += le(16, 1) + le(16, 1) + le(0, 1) + le(0, 1) + le(1, 2) + le(32, 2) + le(imageSize, 4) +
           le(22, 4);
    ico += le(40, 4) + le(16, 4) + le(32, 4) + le(1, 2) + le(32, 2) + std::string(24, '\0');
    for (int i = 0; i < 16 * 16; ++i) ico += "\x20\x80\xE0\xFF";
    ico += std::string(16 * 4, '\0');
    return ico;
}

// The error report of a write the file system refused.
bool ReportsRefusedWrite(const MessageBoxSeen& seen, const std::wstring& path) {
    return std::ranges::any_of(seen.texts, [&](const std::wstring& text) {
        return EqualsNoCase(text, L"Unable to write to " + path);
    });
}

class ListsTest : public MainWindowTest {
  protected:
    // The program ends through 退出 with the dialog open or not: a program
    // killed instead would leave its hotkeys' global atoms behind.
    void TearDown() override {
        if (program_ && program_->Running() && main_) Exit();
        MainWindowTest::TearDown();
    }

    std::wstring Value(const std::wstring& file, const std::wstring& section,
                       const std::wstring& key) const {
        return TMyIni(Path(L"TextFile\\" + file)).ReadString(section, key, L"(none)");
    }
    Names Keys(const std::wstring& file, const std::wstring& section) const {
        return TMyIni(Path(L"TextFile\\" + file)).ReadSection(section);
    }
    Names StoreKeys(const std::wstring& section) const { return Keys(L"Lists.ini", section); }
    std::string StoreBytes() const { return GetFile(Path(L"TextFile\\Lists.ini")); }
    bool ListFileExists(const std::wstring& file) const {
        return GetFileAttributesW(Path(L"TextFile\\" + file).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    HWND OpenPage(UINT command, int index) {
        Command(command);
        form_ = WaitForAddForm(program_->Id());
        EXPECT_NE(form_, nullptr) << "the dialog did not open";
        page_ = AddFormPage(form_, index);
        return page_;
    }
    void ClosePage() { EXPECT_TRUE(CloseAddForm(form_)); }
    HWND Field(int id) const { return GetDlgItem(page_, id); }
    void Click(int id) const { ClickButton(Field(id)); }
    void PageCommand(UINT id) const { PostMessageW(page_, WM_COMMAND, id, 0); }
    // The next message box, answered with `button`.
    MessageBoxSeen Answered(int button) const {
        MessageBoxSeen seen = WaitForMessageBox(program_->Id());
        EXPECT_NE(seen.box, nullptr) << "no message";
        if (seen.box) {
            EXPECT_TRUE(Answer(seen, button));
        }
        return seen;
    }
    void ExpectRefusal(int button, const std::wstring& text,
                       const std::wstring& caption = L"Wq-Lunquo") const {
        Click(button);
        MessageBoxSeen seen = Answered(IDOK);
        EXPECT_EQ(seen.caption, caption);
        EXPECT_TRUE(seen.Says(text)) << WideToUtf8(seen.texts.empty() ? L"" : seen.texts.back());
    }
    // Types a new name for the chosen bar or list and renames.
    void Rename(const std::wstring& name) const {
        SetText(Field(IDC_EDIT_BAR_ITEMS), name);
        Click(IDC_EDIT_BAR_ITEMS_BUTTON);
    }

    // The editing page's tree: each bar, then "▸" + each of its lists.
    HWND Tree() const { return Field(IDC_SECTION_LIST_BOX); }
    HTREEITEM Next(HTREEITEM item, UINT relation) const {
        return reinterpret_cast<HTREEITEM>(
            SendMessageW(Tree(), TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
    }
    std::wstring ItemText(HTREEITEM item) const {
        constexpr size_t kChars = 1024;
        RemoteBuffer buffer(program_->Handle(), sizeof(TVITEMW) + kChars * sizeof(wchar_t));
        TVITEMW query{};
        query.mask = TVIF_TEXT;
        query.hItem = item;
        query.pszText = reinterpret_cast<wchar_t*>(buffer.Address() + sizeof(TVITEMW));
        query.cchTextMax = kChars;
        buffer.Write(0, &query, sizeof(query));
        SendMessageW(Tree(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(buffer.Address()));
        wchar_t text[kChars] = {};
        buffer.Read(sizeof(TVITEMW), text, sizeof(text) - sizeof(wchar_t));
        return text;
    }
    Names TreeRows() const {
        Names rows;
        for (HTREEITEM bar = Next(nullptr, TVGN_ROOT); bar; bar = Next(bar, TVGN_NEXT)) {
            rows.push_back(ItemText(bar));
            for (HTREEITEM list = Next(bar, TVGN_CHILD); list; list = Next(list, TVGN_NEXT))
                rows.push_back(L"▸" + ItemText(list));
        }
        return rows;
    }
    HTREEITEM TreeItem(int bar, int list = -1) const {
        HTREEITEM item = Next(nullptr, TVGN_ROOT);
        for (int i = 0; i < bar && item; ++i) item = Next(item, TVGN_NEXT);
        if (list < 0 || !item) return item;
        item = Next(item, TVGN_CHILD);
        for (int i = 0; i < list && item; ++i) item = Next(item, TVGN_NEXT);
        return item;
    }
    // In the tree's client pixels.
    POINT ItemCentre(HTREEITEM item) const {
        RemoteBuffer buffer(program_->Handle(), sizeof(RECT));
        buffer.Write(0, &item, sizeof(item));
        SendMessageW(Tree(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(buffer.Address()));
        RECT rect{};
        buffer.Read(0, &rect, sizeof(rect));
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    // A click on a bar or list, and the name field shows what was chosen.
    void ChooseInTree(int bar, int list = -1) const {
        HTREEITEM item = TreeItem(bar, list);
        ASSERT_NE(item, nullptr);
        POINT at = ItemCentre(item);
        PostMessageW(Tree(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        PostMessageW(Tree(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        const std::wstring name = ItemText(item);
        EXPECT_TRUE(WaitFor([&] { return TextOf(Field(IDC_EDIT_BAR_ITEMS)) == name; }))
            << WideToUtf8(name);
    }
    // A right-click with the real mouse; the pop-up menu, once it is up.
    HWND RightClickInTree(int bar, int list = -1) const {
        POINT at = ItemCentre(TreeItem(bar, list));
        ClientToScreen(Tree(), &at);
        MoveMouse(at);
        Settle();
        Xdotool(L"click 3");
        return WaitForVisibleWindow(L"#32768", program_->Id());
    }

    HWND form_ = nullptr;
    HWND page_ = nullptr;
};

TEST_F(ListsTest, TheNewListPageCreatesListsAndRefusesNamesTheStoreCannotHold) {
    PutFile(Path(L"Images\\Icons\\邮件.ico"), IconFileBytes());
    ASSERT_NE(Start(), nullptr);
    OpenPage(IDM_NEW_LIST, 0);
    EXPECT_TRUE(ComboEntries(Field(IDC_SEC_LIST)).empty());
    // The hint at the bar box.
    EXPECT_TRUE(WaitFor([&] {
        for (HWND tip : TopLevelWindows(TOOLTIPS_CLASSW, program_->Id()))
            if (IsWindowVisible(tip) &&
                TextOf(tip) == L"在此编辑输入新的大项名称,同时输入列表名称可创建新的大项和列表.")
                return true;
        return false;
    }));

    // With no bar at all: the bar, its list and its empty list file; blanks go.
    SetText(Field(IDC_SEC_LIST), L" Work ");
    SetText(Field(IDC_NEW_LIST_NAME), L" Tools ");
    Click(IDC_ADD_BTN);
    MessageBoxSeen done = Answered(IDOK);
    EXPECT_EQ(done.caption, L"信息");
    EXPECT_TRUE(done.Says(L"添加新列表完毕."));
    EXPECT_EQ(StoreKeys(L"BarList"), Names{L"Work"});
    EXPECT_EQ(Value(L"Lists.ini", L"BarList", L"Work"), L"Work_List.ini");
    EXPECT_EQ(StoreKeys(L"Work"), Names{L"Tools"});
    EXPECT_EQ(Value(L"Lists.ini", L"Work", L"Tools"), L"Tools");
    EXPECT_EQ(GetFile(Path(L"TextFile\\Work_List.ini")), "\xFF\xFE");
    EXPECT_EQ(ComboEntries(Field(IDC_SEC_LIST)), Names{L"Work"});
    EXPECT_EQ(TextOf(Field(IDC_SEC_LIST)), L" Work ");  // the fields keep what was typed

    // The same list again adds nothing.
    std::string store = StoreBytes();
    Click(IDC_ADD_BTN);
    EXPECT_TRUE(Answered(IDOK).Says(L"添加新列表完毕."));
    EXPECT_EQ(StoreBytes(), store);

    // Two more lists: one with an icon that is there, one with an icon that is not.
    SetText(Field(IDC_NEW_LIST_NAME), L"Mail");
    SetText(Field(IDC_BARICOEDIT), L"邮件.ico");
    Click(IDC_ADD_BTN);
    Answered(IDOK);
    SetText(Field(IDC_NEW_LIST_NAME), L"Chat");
    SetText(Field(IDC_BARICOEDIT), L"无.ico");
    Click(IDC_ADD_BTN);
    Answered(IDOK);
    EXPECT_EQ(StoreKeys(L"Work"), (Names{L"Tools", L"Mail", L"I-Mail", L"Chat"}));
    EXPECT_EQ(Value(L"Lists.ini", L"Work", L"I-Mail"), L"邮件.ico");

    store = StoreBytes();
    struct Refused {
        std::wstring bar, list, text;
    } refusals[] = {
        {L"  ", L"Tools", L"请输入或者选择一个大项."},
        {L"Work", L" ", L"请输入一个列表名称."},
        {L"同名", L" 同名", L"大项和列表名称不能相同."},
        {L"a=b", L"Tools", L"名称中不能含有 \"=\"."},
        {L"RestoreList", L"Tools", L"\"RestoreList\" 是保留的名称, 请使用其他大项名称."},
        {L"..\\外面", L"Tools", L"大项名称中不能含有 \\ / : * ? \" < > | 等字符."},
        {std::wstring(600, L'长'), L"Tools", L"大项名称过长, 最多 246 个字符."},
        {L"Work", L"WI-FI", L"列表名称中不能含有 \"I-\"."},
    };
    for (const Refused& r : refusals) {
        SCOPED_TRACE(WideToUtf8(r.text));
        SetText(Field(IDC_SEC_LIST), r.bar);
        SetText(Field(IDC_NEW_LIST_NAME), r.list);
        ExpectRefusal(IDC_ADD_BTN, r.text);
    }
    EXPECT_EQ(StoreBytes(), store);
    ClosePage();

    // The side bar has one section with each list once.
    OpenPage(IDM_EDIT_BAR, 3);
    EXPECT_EQ(TreeRows(), (Names{L"Work", L"▸Tools", L"▸Mail", L"▸Chat"}));
}

class EditBarTest : public ListsTest {
  protected:
    void SetUp() override {
        ListsTest::SetUp();
        PutIni(L"TextFile\\Lists.ini",
               L"[BarList]\r\n常用=常用_List.ini\r\n工作=工作_List.ini\r\n空=空_List.ini\r\n"
               L"[常用]\r\n工具=工具\r\nI-工具=工具.ico\r\n网址=网址\r\n"
               L"[工作]\r\n工具=工具\r\n文档=文档\r\n");
        PutIni(L"TextFile\\常用_List.ini",
               L"[工具]\r\n记事本=C:\\windows\\notepad.exe\r\nA-记事本=/a\r\nI-记事本=n.ico\r\n"
               L"命令=C:\\windows\\system32\\cmd.exe\r\n[网址]\r\n主页=http://example.com\r\n");
        PutIni(L"TextFile\\工作_List.ini",
               L"[工具]\r\n画图=C:\\windows\\mspaint.exe\r\n[文档]\r\n报告=C:\\r.doc\r\n");
        PutFile(Path(L"Images\\Icons\\工具.ico"), IconFileBytes());
    }
    // Opens the first list of a bar from the side bar, as the user does
    // with only the first bar open: the header, Right to open it, its first entry.
    void OpenFirstOfBar(int barHeaderRow) const {
        SideBarKeys({VK_HOME});
        for (int i = 0; i < barHeaderRow; ++i) SideBarKeys({VK_DOWN});
        SideBarKeys({VK_RIGHT, VK_DOWN, VK_RETURN});
    }
};

TEST_F(EditBarTest, RenamingABarOrAListKeepsTheirItemsAndTheShownList) {
    ASSERT_NE(Start(), nullptr);
    OpenFromSideBar(0);  // 常用 ▸ 工具
    ASSERT_TRUE(WaitForRows(2));
    OpenPage(IDM_EDIT_BAR, 3);
    EXPECT_EQ(TreeRows(), (Names{L"常用", L"▸工具", L"▸网址", L"工作", L"▸工具", L"▸文档", L"空"}));

    ChooseInTree(0);
    Rename(L" 日常 ");
    WaitFor([&] { return StoreKeys(L"BarList") == Names{L"日常", L"工作", L"空"}; });
    EXPECT_EQ(StoreKeys(L"BarList"), (Names{L"日常", L"工作", L"空"}));
    EXPECT_EQ(Value(L"Lists.ini", L"BarList", L"日常"), L"日常_List.ini");
    EXPECT_EQ(StoreKeys(L"日常"), (Names{L"工具", L"I-工具", L"网址", L"I-网址"}));
    EXPECT_EQ(Value(L"Lists.ini", L"日常", L"I-工具"), L"工具.ico");
    EXPECT_FALSE(TMyIni(Path(L"TextFile\\Lists.ini")).SectionExists(L"常用"));
    EXPECT_FALSE(ListFileExists(L"常用_List.ini"));
    EXPECT_EQ(Keys(L"日常_List.ini", L"工具"),
              (Names{L"记事本", L"A-记事本", L"I-记事本", L"命令"}));
    EXPECT_EQ(TextOf(Field(IDC_EDIT_BAR_ITEMS)), L"");
    EXPECT_EQ(TreeRows(), (Names{L"日常", L"▸工具", L"▸网址", L"工作", L"▸工具", L"▸文档", L"空"}));

    // The list shows its stored icon when chosen, and keeps it under its new name.
    ChooseInTree(0, 0);
    EXPECT_EQ(TextOf(Field(IDC_EDIT_ICON_IMG)), L"工具.ico");
    Rename(L"工具箱");
    WaitFor([&] { return StoreKeys(L"日常").front() == L"工具箱"; });
    EXPECT_EQ(StoreKeys(L"日常"), (Names{L"工具箱", L"I-工具箱", L"网址", L"I-网址"}));
    EXPECT_EQ(Value(L"Lists.ini", L"日常", L"I-工具箱"), L"工具.ico");
    EXPECT_EQ(Keys(L"日常_List.ini", L"工具箱"),
              (Names{L"记事本", L"A-记事本", L"I-记事本", L"命令"}));
    EXPECT_EQ(Value(L"日常_List.ini", L"工具箱", L"A-记事本"), L"/a");
    EXPECT_TRUE(Keys(L"日常_List.ini", L"工具").empty());
    EXPECT_EQ(Keys(L"工作_List.ini", L"工具"), Names{L"画图"});  // another bar's list of that name
    EXPECT_EQ(TreeRows(),
              (Names{L"日常", L"▸工具箱", L"▸网址", L"工作", L"▸工具", L"▸文档", L"空"}));

    // Names that would merge two bars or two lists, and an empty field.
    std::string store = StoreBytes();
    ChooseInTree(0, 1);
    SetText(Field(IDC_EDIT_BAR_ITEMS), L"工具箱 ");
    ExpectRefusal(IDC_EDIT_BAR_ITEMS_BUTTON,
                  L"大项 \"日常\" 中已有名为 \"工具箱\" 的列表, 请使用其他名称.");
    SetText(Field(IDC_EDIT_BAR_ITEMS), L"");
    ExpectRefusal(IDC_EDIT_BAR_ITEMS_BUTTON, L"请输入需要修改的名称.", L"Error");
    ChooseInTree(0);
    SetText(Field(IDC_EDIT_BAR_ITEMS), L"工作");
    ExpectRefusal(IDC_EDIT_BAR_ITEMS_BUTTON, L"已有名为 \"工作\" 的大项, 请使用其他名称.");
    EXPECT_EQ(StoreBytes(), store);
    ClosePage();

    // The shown list followed both renames: a deleted row leaves its new
    // section, and no file of the old name comes back.
    SelectOnly({0});
    Command(IDM_DELETE);
    ASSERT_TRUE(WaitForRows(1));
    EXPECT_EQ(Keys(L"日常_List.ini", L"工具箱"), (Names{L"命令"}));
    EXPECT_FALSE(ListFileExists(L"常用_List.ini"));
    // The side bar's entries open their lists from the renamed file.
    OpenFromSideBar(1);  // 日常 ▸ 网址
    ASSERT_TRUE(WaitForRows(1));
    EXPECT_EQ(RowNames(), Names{L"主页"});
}

TEST_F(EditBarTest, MovesChangeTheOrderAndTheChoiceMovesAlong) {
    ASSERT_NE(Start(), nullptr);
    OpenPage(IDM_EDIT_BAR, 3);

    // "上移" from the pop-up menu of the second bar.
    HWND menu = RightClickInTree(1);
    ASSERT_NE(menu, nullptr) << "no pop-up menu";
    EXPECT_TRUE(WaitFor([&] { return TextOf(Field(IDC_EDIT_BAR_ITEMS)) == L"工作"; }));
    PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
    WaitFor([&] { return StoreKeys(L"BarList").front() == L"工作"; });
    EXPECT_EQ(StoreKeys(L"BarList"), (Names{L"工作", L"常用", L"空"}));
    EXPECT_EQ(TreeRows(), (Names{L"工作", L"▸工具", L"▸文档", L"常用", L"▸工具", L"▸网址", L"空"}));

    // 工作 stays chosen: up again changes nothing, down twice takes it last.
    PageCommand(IDM_UP_MOVE1);
    PageCommand(IDM_DOWM_MOVE1);
    PageCommand(IDM_DOWM_MOVE1);
    WaitFor([&] { return StoreKeys(L"BarList").back() == L"工作"; });
    EXPECT_EQ(StoreKeys(L"BarList"), (Names{L"常用", L"空", L"工作"}));
    EXPECT_EQ(Value(L"Lists.ini", L"BarList", L"工作"), L"工作_List.ini");

    // A list moves within its bar, with its icon key.
    ChooseInTree(0, 1);  // 常用 ▸ 网址
    PageCommand(IDM_UP_MOVE1);
    WaitFor([&] { return StoreKeys(L"常用").front() == L"网址"; });
    EXPECT_EQ(StoreKeys(L"常用"), (Names{L"网址", L"I-网址", L"工具", L"I-工具"}));
    EXPECT_EQ(Value(L"Lists.ini", L"常用", L"I-工具"), L"工具.ico");
    ClosePage();

    // Closed, the dialog rebuilt the side bar in the new order.
    OpenPage(IDM_EDIT_BAR, 3);
    EXPECT_EQ(TreeRows(), (Names{L"常用", L"▸网址", L"▸工具", L"空", L"工作", L"▸工具", L"▸文档"}));
}

TEST_F(EditBarTest, AChosenListTakesAnIconFromThePicker) {
    const std::wstring icon = Path(L"Images\\Icons\\工具.ico");
    ASSERT_NE(Start(), nullptr);
    OpenPage(IDM_EDIT_BAR, 3);
    auto pick = [&] {
        Click(IDC_EDIT_ICON_IMG_BUTTON);
        EXPECT_TRUE(ChooseFiles(program_->Id(), Path(L"Images\\Icons\\"), {L"工具.ico"}));
    };

    ChooseInTree(0, 1);  // 常用 ▸ 网址
    pick();
    WaitFor([&] { return Value(L"Lists.ini", L"常用", L"I-网址") != L"(none)"; });
    EXPECT_TRUE(EqualsNoCase(Value(L"Lists.ini", L"常用", L"I-网址"), icon));
    EXPECT_TRUE(EqualsNoCase(TextOf(Field(IDC_EDIT_ICON_IMG)), icon));

    // With a bar chosen, the picker opens and nothing changes.
    ChooseInTree(0);
    const std::string store = StoreBytes();
    pick();
    Sleep(300);
    EXPECT_EQ(StoreBytes(), store);
    EXPECT_EQ(TextOf(Field(IDC_EDIT_ICON_IMG)), L"");
}

TEST_F(EditBarTest, DeletesAskFirstAndTakeTheChosenListOrBarAway) {
    ASSERT_NE(Start(), nullptr);
    OpenFirstOfBar(3);  // 工作 ▸ 工具
    ASSERT_TRUE(WaitForRows(1));
    ASSERT_EQ(Tabs(), Names{L"工具"});
    OpenPage(IDM_EDIT_BAR, 3);

    // 常用 ▸ 工具, a list with the name of the shown one in another bar.
    ChooseInTree(0, 0);
    std::string store = StoreBytes();
    PageCommand(IDM_DELETE1);
    EXPECT_TRUE(Answered(IDNO).Says(L"删除列表将同时删除列表内所有快捷启动, 是否进行删除？"));
    Sleep(300);
    EXPECT_EQ(StoreBytes(), store);
    PageCommand(IDM_DELETE1);
    Answered(IDYES);
    // Emptying the name field is the delete's last step.
    EXPECT_TRUE(WaitFor([&] { return TextOf(Field(IDC_EDIT_BAR_ITEMS)).empty(); }));
    EXPECT_EQ(StoreKeys(L"常用"), Names{L"网址"});
    EXPECT_TRUE(Keys(L"常用_List.ini", L"工具").empty());
    EXPECT_EQ(Keys(L"工作_List.ini", L"工具"), Names{L"画图"});
    EXPECT_EQ(RowNames(), Names{L"画图"});  // not the shown list
    EXPECT_TRUE(Tabs().empty());            // tabs go by name: its tab closes
    EXPECT_EQ(TextOf(Field(IDC_EDIT_BAR_ITEMS)), L"");
    EXPECT_EQ(TreeRows(), (Names{L"常用", L"▸网址", L"工作", L"▸工具", L"▸文档", L"空"}));

    // Nothing is chosen now: a name typed next renames no neighbour.
    store = StoreBytes();
    Rename(L"别的");
    EXPECT_TRUE(WaitFor([&] { return TextOf(Field(IDC_EDIT_BAR_ITEMS)).empty(); }));
    EXPECT_EQ(StoreBytes(), store);
    EXPECT_EQ(TreeRows(), (Names{L"常用", L"▸网址", L"工作", L"▸工具", L"▸文档", L"空"}));

    // The bar of the shown list.
    ChooseInTree(1);
    PageCommand(IDM_DELETE1);
    EXPECT_TRUE(Answered(IDNO).Says(L"删除大项将同时讲子列表全部删除, 是否进行删除？"));
    Sleep(300);
    EXPECT_EQ(StoreBytes(), store);
    PageCommand(IDM_DELETE1);
    Answered(IDYES);
    EXPECT_TRUE(WaitFor([&] { return TextOf(Field(IDC_EDIT_BAR_ITEMS)).empty(); }));
    EXPECT_EQ(StoreKeys(L"BarList"), (Names{L"常用", L"空"}));
    EXPECT_FALSE(TMyIni(Path(L"TextFile\\Lists.ini")).SectionExists(L"工作"));
    EXPECT_FALSE(ListFileExists(L"工作_List.ini"));
    EXPECT_TRUE(WaitForRows(0));
    EXPECT_EQ(TreeRows(), (Names{L"常用", L"▸网址", L"空"}));
    ClosePage();

    OpenPage(IDM_EDIT_BAR, 3);
    EXPECT_EQ(TreeRows(), (Names{L"常用", L"▸网址", L"空"}));
}

TEST_F(EditBarTest, RefusedWritesAndAStoreChangedBehindThePageLoseNothing) {
    ASSERT_NE(Start(), nullptr);
    OpenPage(IDM_EDIT_BAR, 3);
    const std::string store = StoreBytes();

    // A read-only list file: the error is shown and nothing changes.
    const std::wstring listFile = Path(L"TextFile\\常用_List.ini");
    ASSERT_TRUE(SetFileAttributesW(listFile.c_str(), FILE_ATTRIBUTE_READONLY));
    ChooseInTree(0, 0);
    Rename(L"新工具");
    MessageBoxSeen error = WaitForMessageBox(program_->Id());
    ASSERT_TRUE(SetFileAttributesW(listFile.c_str(), FILE_ATTRIBUTE_NORMAL));
    ASSERT_NE(error.box, nullptr) << "the refused write was not shown";
    EXPECT_TRUE(ReportsRefusedWrite(error, listFile));
    Answer(error, IDOK);
    EXPECT_EQ(StoreBytes(), store);
    EXPECT_EQ(Keys(L"常用_List.ini", L"工具"),
              (Names{L"记事本", L"A-记事本", L"I-记事本", L"命令"}));

    // The list was deleted by hand meanwhile: refused, with nothing written.
    PutIni(L"TextFile\\Lists.ini", L"[BarList]\r\n常用=常用_List.ini\r\n[常用]\r\n网址=网址\r\n");
    const std::string edited = StoreBytes();
    ExpectRefusal(IDC_EDIT_BAR_ITEMS_BUTTON, L"列表 \"工具\" 已不在大项 \"常用\" 中.");
    EXPECT_EQ(StoreBytes(), edited);

    // The page goes on: a list whose list file was deleted behind the
    // program's back is renamed, to a name of 600 characters, and no file is made.
    ASSERT_TRUE(DeleteFileW(listFile.c_str()));
    const std::wstring longName(600, L'长');
    ChooseInTree(0, 1);  // 网址
    Rename(longName);
    WaitFor([&] { return StoreKeys(L"常用").front() == longName; });
    EXPECT_EQ(StoreKeys(L"常用"), (Names{longName, L"I-" + longName}));
    EXPECT_FALSE(ListFileExists(L"常用_List.ini"));
    // A bar name that long cannot name a list file.
    ChooseInTree(0);
    SetText(Field(IDC_EDIT_BAR_ITEMS), longName);
    ExpectRefusal(IDC_EDIT_BAR_ITEMS_BUTTON, L"大项名称过长, 最多 246 个字符.");
    ClosePage();

    // A read-only store on the new-list page: the error is shown and the store is as it was.
    const std::wstring storeFile = Path(L"TextFile\\Lists.ini");
    const std::string before = StoreBytes();
    OpenPage(IDM_NEW_LIST, 0);
    ASSERT_TRUE(SetFileAttributesW(storeFile.c_str(), FILE_ATTRIBUTE_READONLY));
    SetText(Field(IDC_SEC_LIST), L"新大项");
    SetText(Field(IDC_NEW_LIST_NAME), L"新列表");
    Click(IDC_ADD_BTN);
    error = WaitForMessageBox(program_->Id());
    ASSERT_TRUE(SetFileAttributesW(storeFile.c_str(), FILE_ATTRIBUTE_NORMAL));
    ASSERT_NE(error.box, nullptr) << "the refused write was not shown";
    EXPECT_TRUE(ReportsRefusedWrite(error, storeFile));
    Answer(error, IDOK);
    EXPECT_EQ(StoreBytes(), before);
    // Once the store takes writes again, the same list is made.
    Click(IDC_ADD_BTN);
    EXPECT_TRUE(Answered(IDOK).Says(L"添加新列表完毕."));
    EXPECT_EQ(StoreKeys(L"新大项"), Names{L"新列表"});
}

}  // namespace
}  // namespace wq
