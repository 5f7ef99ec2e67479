// End to end: the add and edit dialog's pages that add items, single and in
// batches, driven through their controls in the real Zr_Start.exe; and a
// batch writer killed while it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "add_form_driver.h"
#include "components/wq_link.h"
#include "core/add_form/add_form_pages.h"
#include "core/store/store.h"
#include "helpers/batch_writer_rows.h"
#include "main_window_fixture.h"
#include "ui/add_form/batch_add_page_ids.h"
#include "ui/add_form/single_add_page_ids.h"

namespace wq {
namespace {

using Names = std::vector<std::wstring>;
using Texts = std::vector<std::vector<std::wstring>>;

// Bar 常用 with the lists 工具 (shown at start) and 网站, bar 空 without
// lists, bar 其他 with the list 杂项; a folder of files to add.
class ItemsTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        PutIni(L"TextFile\\Lists.ini",
               L"[BarList]\r\n常用=常用_List.ini\r\n空=空_List.ini\r\n其他=其他_List.ini\r\n"
               L"[常用]\r\n工具=工具\r\n网站=网站\r\n[空]\r\n[其他]\r\n杂项=杂项\r\n");
        PutIni(L"TextFile\\常用_List.ini",
               L"[工具]\r\n记事本=C:\\windows\\notepad.exe\r\n[网站]\r\n");
        PutIni(L"TextFile\\其他_List.ini", L"[杂项]\r\n");
        Configure(L"AppItem=常用\r\nWebItem=常用\r\nDirItem=其他\r\n");
        files_ = root_ + L"\\文件\\";
        for (const wchar_t* name : {L"甲.exe", L"乙.exe", L"丙.exe", L"A-x.exe", L"不在.exe"})
            PutFile(files_ + name, "MZ");
        ASSERT_TRUE(
            TWqLink().CreateShellLink(files_ + L"甲.exe", L"", files_, files_ + L"好.lnk", L"", 0));
        ASSERT_TRUE(TWqLink().CreateShellLink(files_ + L"不在.exe", L"", files_, files_ + L"坏.lnk",
                                              L"", 0));
        ASSERT_TRUE(DeleteFileW((files_ + L"不在.exe").c_str()));
    }

    // The shown list is 常用 ▸ 工具; `bars` names the bars of the single adds.
    void Configure(const std::wstring& bars) {
        PutIni(L"TextFile\\Config.ini",
               L"[ZRFORM]\r\nMonitoring=0\r\nItems_Str=常用\r\nList=工具\r\n" + bars);
    }

    // Gives the main window a command that opens the dialog on `page`.
    HWND OpenPage(UINT command, AddPage page) {
        Command(command);
        form_ = WaitForAddForm(program_->Id());
        EXPECT_NE(form_, nullptr) << "the dialog did not open";
        page_ = AddFormPage(form_, static_cast<int>(page));
        return page_;
    }
    void CloseDialog() {
        PostMessageW(form_, WM_CLOSE, 0, 0);
        EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(form_); }));
    }
    HWND Field(int id) const { return GetDlgItem(page_, id); }
    void Click(int id) const { ClickButton(Field(id)); }

    // A message box of the program: it says `text`, has the caption, and is answered OK.
    void ExpectMessage(const std::wstring& text, const std::wstring& caption = L"Wq-Lunquo") {
        MessageBoxSeen seen = WaitForMessageBox(program_->Id());
        ASSERT_NE(seen.box, nullptr) << "no message: " << WideToUtf8(text);
        EXPECT_TRUE(WaitFor([&] { return TextOf(seen.box) == caption; }));
        seen.texts = StaticTexts(seen.box);
        EXPECT_TRUE(seen.Says(text)) << WideToUtf8(text) << " / "
                                     << WideToUtf8(seen.texts.empty() ? L"" : seen.texts.back());
        EXPECT_TRUE(Answer(seen, IDOK));
    }

    Names Keys(const std::wstring& listFile, const std::wstring& list) const {
        return TMyIni(Path(L"TextFile\\" + listFile)).ReadSection(list);
    }
    std::wstring Value(const std::wstring& listFile, const std::wstring& list,
                       const std::wstring& key) const {
        return TMyIni(Path(L"TextFile\\" + listFile)).ReadString(list, key);
    }

    // A balloon hint of the program showing the text.
    HWND VisibleHint(const std::wstring& text) const {
        for (HWND tip : TopLevelWindows(L"tooltips_class32", program_->Id()))
            if (IsWindowVisible(tip) && TextOf(tip) == text) return tip;
        return nullptr;
    }

    std::wstring files_;  // with its trailing backslash
    HWND form_ = nullptr;
    HWND page_ = nullptr;
};

class SingleAddTest : public ItemsTest {
  protected:
    // Types an item and adds it; false when the page did not empty its fields.
    bool Add(const std::wstring& address, const std::wstring& name) {
        SetText(Field(IDC_PEDIT_PATH), address);
        SetText(Field(IDC_EDIT_ITEMNAME), name);
        Click(IDC_ADDS_BTN);
        return WaitFor([&] { return TextOf(Field(IDC_EDIT_ITEMNAME)).empty(); });
    }
};

TEST_F(SingleAddTest, TheWebPageStoresAddressesByTheSchemeRuleAndShowsThemInTheShownList) {
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(WaitForRows(1));
    ASSERT_NE(OpenPage(IDM_ADD_WEB, AddPage::S_AddItem), nullptr);
    EXPECT_EQ(TextOf(form_), L"网页Lunquo");
    EXPECT_FALSE(IsWindowVisible(Field(IDC_PEDIT_PATH_BUTTON)));
    EXPECT_FALSE(IsWindowEnabled(Field(IDC_EDIT_ARG)));
    EXPECT_EQ(ComboEntries(Field(IDC_SEL_ITEM)), (Names{L"工具", L"网站"}));
    EXPECT_EQ(TextOf(Field(IDC_SEL_ITEM)), L"工具");

    const std::wstring folder = files_.substr(0, files_.size() - 1);
    struct Case {
        std::wstring address, name, target;
    } cases[] = {
        {L"https://example.com/a", L"安全", L"https://example.com/a"},
        {L"www.example.org", L"无前缀", L"http://www.example.org"},
        {folder, L"文件夹", folder},
    };
    std::vector<ShownRow> shown{{L"记事本", L"C:\\windows\\notepad.exe", L"", L""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.address));
        ASSERT_TRUE(Add(c.address, c.name));
        EXPECT_EQ(Value(L"常用_List.ini", L"工具", c.name), c.target);
        shown.push_back({c.name, c.target, L"", L""});
        EXPECT_TRUE(WaitFor([&] { return Rows() == shown; }));
        EXPECT_EQ(TextOf(Field(IDC_PEDIT_PATH)), L"");
        EXPECT_EQ(TextOf(Field(IDC_EDIT_ARG)), L"");
        EXPECT_EQ(TextOf(Field(IDC_SEL_ITEM)), L"工具") << "the list is kept";
        EXPECT_TRUE(IsWindowVisible(form_)) << "the page stays open";
    }
    HWND hint = WaitFor([&] { return VisibleHint(L"您可以继续添加."); });
    EXPECT_NE(hint, nullptr) << "no hint after the add";
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(hint); }, 6000)) << "the hint stays";

    // Another list: written there, the shown list's view is left alone.
    SelectComboEntry(Field(IDC_SEL_ITEM), 1);
    ASSERT_TRUE(Add(L"example.net", std::wstring(600, L'长')));
    EXPECT_EQ(Value(L"常用_List.ini", L"网站", std::wstring(600, L'长')), L"http://example.net");
    EXPECT_EQ(TextOf(Field(IDC_SEL_ITEM)), L"网站");
    Sleep(300);
    EXPECT_EQ(Rows(), shown);

    // Refused before anything is written; the fields keep what was typed.
    SetText(Field(IDC_PEDIT_PATH), L"example.com");
    SetText(Field(IDC_EDIT_ITEMNAME), L"A-网");
    Click(IDC_ADDS_BTN);
    ExpectMessage(L"Lunquo名称不能以 \"A-\" 或 \"I-\" 开头.");
    EXPECT_EQ(TextOf(Field(IDC_EDIT_ITEMNAME)), L"A-网");
    SetText(Field(IDC_PEDIT_PATH), L"");
    SetText(Field(IDC_EDIT_ITEMNAME), L"网");
    Click(IDC_ADDS_BTN);
    ExpectMessage(L"地址不能为空.");
    EXPECT_EQ(Keys(L"常用_List.ini", L"网站"), Names{std::wstring(600, L'长')});

    // A list file that refuses the write: the error is shown, the page goes on.
    const std::wstring listFile = Path(L"TextFile\\常用_List.ini");
    ASSERT_TRUE(SetFileAttributesW(listFile.c_str(), FILE_ATTRIBUTE_READONLY));
    SetText(Field(IDC_PEDIT_PATH), L"example.com");
    Click(IDC_ADDS_BTN);
    MessageBoxSeen refused = WaitForMessageBox(program_->Id());
    ASSERT_TRUE(SetFileAttributesW(listFile.c_str(), FILE_ATTRIBUTE_NORMAL));
    ASSERT_NE(refused.box, nullptr) << "the refused write was not shown";
    EXPECT_TRUE(WaitFor([&] { return !StaticTexts(refused.box).empty(); }));
    refused.texts = StaticTexts(refused.box);
    EXPECT_TRUE(EqualsNoCase(refused.texts.back(), L"Unable to write to " + listFile))
        << WideToUtf8(refused.texts.back());
    EXPECT_TRUE(Answer(refused, IDOK));
    EXPECT_EQ(TextOf(Field(IDC_EDIT_ITEMNAME)), L"网");
    ASSERT_TRUE(Add(L"example.com", L"网"));
    EXPECT_EQ(Value(L"常用_List.ini", L"网站", L"网"), L"http://example.com");
}

TEST_F(SingleAddTest, ItRefusesWithoutABarOrAListAndWhenTheBarLeftTheStoreMeanwhile) {
    Configure(L"AppItem=空\r\nDirItem=其他\r\n");
    ASSERT_NE(Start(), nullptr);

    // No bar for web items: the dialog does not open.
    Command(IDM_ADD_WEB);
    ExpectMessage(L"添加大项为空, 请先在软件设置内设置完.");
    EXPECT_EQ(WaitForVisibleWindow(L"TAddForm", program_->Id(), 500), nullptr)
        << "no dialog without a bar";

    // A bar without lists: the chooser is empty and the add says so.
    ASSERT_NE(OpenPage(IDM_ADD_APP, AddPage::S_AddItem), nullptr);
    EXPECT_EQ(TextOf(form_), L"应用Lunquo");
    EXPECT_TRUE(IsWindowVisible(Field(IDC_PEDIT_PATH_BUTTON)));
    EXPECT_TRUE(IsWindowEnabled(Field(IDC_EDIT_ARG)));
    EXPECT_TRUE(ComboEntries(Field(IDC_SEL_ITEM)).empty());
    SetText(Field(IDC_PEDIT_PATH), files_ + L"甲.exe");
    SetText(Field(IDC_EDIT_ITEMNAME), L"甲");
    Click(IDC_ADDS_BTN);
    ExpectMessage(L"列表不能为空, 请先在大项 \"空\" 中创建列表.");
    CloseDialog();

    // The bar is taken out of the store while the page is open.
    ASSERT_NE(OpenPage(IDM_ADD_DIR, AddPage::S_AddItem), nullptr);
    EXPECT_EQ(TextOf(form_), L"目录Lunquo");
    EXPECT_TRUE(IsWindowVisible(Field(IDC_PEDIT_PATH_BUTTON)));
    EXPECT_FALSE(IsWindowEnabled(Field(IDC_EDIT_ARG)));
    EXPECT_EQ(ComboEntries(Field(IDC_SEL_ITEM)), Names{L"杂项"});
    PutIni(L"TextFile\\Lists.ini",
           L"[BarList]\r\n常用=常用_List.ini\r\n[常用]\r\n工具=工具\r\n网站=网站\r\n");
    SetText(Field(IDC_PEDIT_PATH), files_);
    SetText(Field(IDC_EDIT_ITEMNAME), L"文件");
    Click(IDC_ADDS_BTN);
    ExpectMessage(L"添加大项 \"其他\" 已不存在, 请先在软件设置内重新设置.");
    EXPECT_TRUE(Keys(L"其他_List.ini", L"杂项").empty());
}

class BatchAddTest : public ItemsTest {
  protected:
    // The pending rows: name, arguments, target.
    Texts Pending() const { return ListViewTexts(program_->Handle(), Field(IDC_FILES), 3); }
    bool WaitForPending(size_t count) const {
        return WaitFor([&] { return Pending().size() == count; });
    }
    void Enter(const std::wstring& path, const std::wstring& name,
               const std::wstring& arguments = L"") {
        SetText(Field(IDC_EDIT_LNKPATH), path);
        SetText(Field(IDC_EDIT_LNKNAME), name);
        SetText(Field(IDC_EDIT_LNKARG), arguments);
        Click(IDC_BUTTON_ADDLNK);
    }
    void Import(const Names& files) {
        ChooseMenuEntry(page_, IDM_VOLIMPORT);
        ASSERT_TRUE(ChooseFiles(program_->Id(), files_, files)) << "the file dialog did not end";
    }
};

TEST_F(BatchAddTest, EntriesAreCheckedByKindAndAllRowsGoIntoTheShownList) {
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(WaitForRows(1));
    ASSERT_NE(OpenPage(IDM_BATCH_FILE, AddPage::AddLinks), nullptr);
    EXPECT_EQ(TextOf(form_), L"添加新Lunquo - 应用Lunquo");
    EXPECT_EQ(TextOf(Field(IDC_LAB_PATHTEXT)), L"路径：");
    EXPECT_TRUE(IsWindowVisible(Field(IDC_EDIT_LNKPATH_BUTTON)));
    EXPECT_TRUE(IsWindowEnabled(Field(IDC_EDIT_LNKARG)));
    EXPECT_EQ(ComboEntries(Field(IDC_SECLIST_)), (Names{L"常用", L"空", L"其他"}));
    EXPECT_EQ(ComboEntries(Field(IDC_VALLIST)), (Names{L"工具", L"网站"}));
    // A bar without lists empties the list box.
    SelectComboEntry(Field(IDC_SECLIST_), 1);
    EXPECT_TRUE(ComboEntries(Field(IDC_VALLIST)).empty());
    SelectComboEntry(Field(IDC_SECLIST_), 2);
    EXPECT_EQ(ComboEntries(Field(IDC_VALLIST)), Names{L"杂项"});
    EXPECT_EQ(TextOf(Field(IDC_VALLIST)), L"杂项");
    SelectComboEntry(Field(IDC_SECLIST_), 0);

    const std::wstring program = files_ + L"甲.exe";
    Enter(files_ + L"没有.exe", L"没有");
    ExpectMessage(L"请输入文件路径.");
    Enter(program, L"");
    ExpectMessage(L"请输入Lunquo名称.");
    Enter(program, L"I-甲");
    ExpectMessage(L"Lunquo名称不能以 \"A-\" 或 \"I-\" 开头.");
    Enter(program, L"甲", L"-a");
    ASSERT_TRUE(WaitForPending(1));
    EXPECT_EQ(Pending(), (Texts{{L"甲", L"-a", program}}));
    EXPECT_EQ(TextOf(Field(IDC_EDIT_LNKPATH)), program) << "the entry keeps its texts";
    CloseDialog();

    // Web: the rows stay, the fields are emptied, no browsing, no arguments.
    ASSERT_NE(OpenPage(IDM_BATCH_WEB, AddPage::AddLinks), nullptr);
    EXPECT_EQ(TextOf(form_), L"添加新Lunquo - 网页Lunquo");
    EXPECT_EQ(TextOf(Field(IDC_LAB_PATHTEXT)), L"网址：");
    EXPECT_FALSE(IsWindowVisible(Field(IDC_EDIT_LNKPATH_BUTTON)));
    EXPECT_FALSE(IsWindowEnabled(Field(IDC_EDIT_LNKARG)));
    for (int id : {IDC_EDIT_LNKPATH, IDC_EDIT_LNKNAME, IDC_EDIT_LNKARG})
        EXPECT_EQ(TextOf(Field(id)), L"") << id;
    EXPECT_EQ(Pending().size(), 1u);
    Enter(L"", L"空网址");
    ExpectMessage(L"网址不正确,请输入正确的网址.");
    Enter(L"example.com", L"例子");
    ASSERT_TRUE(WaitForPending(2));  // the click is posted: the next texts would overtake it
    Enter(L"HTTPS://example.net", L"安全");
    ASSERT_TRUE(WaitForPending(3));
    CloseDialog();

    ASSERT_NE(OpenPage(IDM_BATCH_DIR, AddPage::AddLinks), nullptr);
    EXPECT_EQ(TextOf(form_), L"添加新Lunquo - 目录Lunquo");
    EXPECT_EQ(TextOf(Field(IDC_LAB_PATHTEXT)), L"路径：");
    EXPECT_TRUE(IsWindowVisible(Field(IDC_EDIT_LNKPATH_BUTTON)));
    EXPECT_FALSE(IsWindowEnabled(Field(IDC_EDIT_LNKARG)));
    Enter(files_ + L"没有", L"没有");
    ExpectMessage(L"请输入正确的目录路径.");
    Enter(program, L"文件不是目录");
    ExpectMessage(L"请输入正确的目录路径.");
    Enter(files_, L"文件");
    ASSERT_TRUE(WaitForPending(4));
    EXPECT_EQ(Pending(), (Texts{{L"甲", L"-a", program},
                                {L"例子", L"", L"http://example.com"},
                                {L"安全", L"", L"HTTPS://example.net"},
                                {L"文件", L"", files_}}));

    // "删除" takes the selected row.
    SelectListViewRow(program_->Handle(), Field(IDC_FILES), 1);
    ChooseMenuEntry(page_, IDM_DELETE2);
    ASSERT_TRUE(WaitForPending(3));
    EXPECT_EQ(Pending()[1][0], L"安全");

    // Into the shown list: its view gains the rows, the pending rows go.
    Click(IDC_ADDFILES);
    ExpectMessage(L"全部添加成功.", L"信息");
    std::vector<ShownRow> shown{{L"记事本", L"C:\\windows\\notepad.exe", L"", L""},
                                {L"甲", program, L"-a", L""},
                                {L"安全", L"HTTPS://example.net", L"", L""},
                                {L"文件", files_, L"", L""}};
    EXPECT_TRUE(WaitFor([&] { return Rows() == shown; }));
    EXPECT_TRUE(WaitForPending(0));
    EXPECT_EQ(Keys(L"常用_List.ini", L"工具"),
              (Names{L"记事本", L"甲", L"A-甲", L"安全", L"文件"}));
    EXPECT_EQ(Value(L"常用_List.ini", L"工具", L"A-甲"), L"-a");

    Click(IDC_ADDFILES);
    ExpectMessage(L"列表内无任何Lunquo列表.", L"错误");
}

TEST_F(BatchAddTest, AnImportStopsAtAShortcutWithoutItsFileAndBadNamesStopTheWrite) {
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(WaitForRows(1));
    ASSERT_NE(OpenPage(IDM_BATCH_FILE, AddPage::AddLinks), nullptr);

    Import({L"甲.exe", L"乙.exe", L"坏.lnk", L"丙.exe"});
    ASSERT_TRUE(WaitForPending(2));
    Sleep(300);
    EXPECT_EQ(Pending(),
              (Texts{{L"甲", L"", files_ + L"甲.exe"}, {L"乙", L"", files_ + L"乙.exe"}}));
    Import({L"好.lnk", L"A-x.exe"});
    ASSERT_TRUE(WaitForPending(4));
    EXPECT_EQ(Pending()[2], (Names{L"好", L"", files_ + L"甲.exe"}));

    // Into 其他 ▸ 杂项, not the shown list. A name the store cannot hold
    // stops the whole write.
    SelectComboEntry(Field(IDC_SECLIST_), 2);
    Click(IDC_ADDFILES);
    ExpectMessage(L"第 4 行的名称 \"A-x\" 无法添加: Lunquo名称不能以 \"A-\" 或 \"I-\" 开头.",
                  L"错误");
    EXPECT_TRUE(Keys(L"其他_List.ini", L"杂项").empty());
    SelectListViewRow(program_->Handle(), Field(IDC_FILES), 3);
    ChooseMenuEntry(page_, IDM_DELETE2);
    ASSERT_TRUE(WaitForPending(3));

    // A list file that refuses the write: shown as an error, the rows stay.
    const std::wstring listFile = Path(L"TextFile\\其他_List.ini");
    ASSERT_TRUE(SetFileAttributesW(listFile.c_str(), FILE_ATTRIBUTE_READONLY));
    Click(IDC_ADDFILES);
    MessageBoxSeen refused = WaitForMessageBox(program_->Id());
    ASSERT_TRUE(SetFileAttributesW(listFile.c_str(), FILE_ATTRIBUTE_NORMAL));
    ASSERT_NE(refused.box, nullptr) << "the refused write was not shown";
    EXPECT_TRUE(WaitFor([&] { return !StaticTexts(refused.box).empty(); }));
    refused.texts = StaticTexts(refused.box);
    EXPECT_TRUE(EqualsNoCase(refused.texts.back(), L"Unable to write to " + listFile))
        << WideToUtf8(refused.texts.back());
    EXPECT_TRUE(Answer(refused, IDOK));
    EXPECT_EQ(Pending().size(), 3u);

    Click(IDC_ADDFILES);
    ExpectMessage(L"全部添加成功.", L"信息");
    EXPECT_TRUE(WaitForPending(0));
    EXPECT_EQ(Keys(L"其他_List.ini", L"杂项"), (Names{L"甲", L"乙", L"好"}));
    Sleep(300);
    EXPECT_EQ(RowNames(), Names{L"记事本"}) << "another list's rows were shown";

    // Browsing a shortcut without its file: a warning, and only the path changes.
    SetText(Field(IDC_EDIT_LNKNAME), L"原名");
    Click(IDC_EDIT_LNKPATH_BUTTON);
    ASSERT_TRUE(ChooseFiles(program_->Id(), files_, {L"坏.lnk"}));
    ExpectMessage(L"快捷方式读取错误或者失败,您可以尝试从绝对路径添加.", L"警告");
    EXPECT_EQ(TextOf(Field(IDC_EDIT_LNKPATH)), files_ + L"坏.lnk");
    EXPECT_EQ(TextOf(Field(IDC_EDIT_LNKNAME)), L"原名");
    // A working one fills name, target and arguments.
    Click(IDC_EDIT_LNKPATH_BUTTON);
    ASSERT_TRUE(ChooseFiles(program_->Id(), files_, {L"好.lnk"}));
    EXPECT_TRUE(WaitFor([&] { return TextOf(Field(IDC_EDIT_LNKNAME)) == L"好"; }));
    EXPECT_EQ(TextOf(Field(IDC_EDIT_LNKPATH)), files_ + L"甲.exe");
}

// A batch written by another process that is killed at random moments: the
// list file holds the whole batch or none of it, never a part.
class BatchCrashTest : public MainWindowTest {
  protected:
    static constexpr int kItems = 2000;

    // Which round's batch the list holds; -1 when it is torn or damaged.
    int RoundInFile() const {
        const std::string bytes = GetFile(list_.FileName);
        if (!bytes.starts_with("\xFF\xFE")) return -1;
        const IniDocument list(Utf16LeToWide(bytes.substr(2)));
        const IniKeys keys = list.Keys(list_.Name);
        if (keys.size() != 2 * kItems + 1 || keys[0] != L"旧") return -1;
        if (list.Find(L"别的", L"留") != L"C:\\stay.exe") return -1;
        const std::wstring first(list.Find(list_.Name, BatchItemName(0)).value_or(L""));
        const int round = _wtoi(first.c_str() + 4);  // C:\r<round>\0.exe
        for (const ItemRow& row : BatchRows(kItems, round)) {
            if (list.Find(list_.Name, row.Name) != row.Target) return -1;
            if (list.Find(list_.Name, L"A-" + row.Name) != row.Arguments) return -1;
        }
        return round;
    }

    // Starts a writer of the round; returns once it is about to write.
    std::unique_ptr<Process> StartWriter(int round) {
        ResetEvent(started_);
        const std::wstring arguments = L"\"" + list_.FileName + L"\" \"" + list_.Name + L"\" " +
                                       std::to_wstring(kItems) + L" " + std::to_wstring(round) +
                                       L" " + eventName_;
        auto writer = std::make_unique<Process>(BuildPath(WQ_BATCH_WRITER_EXE), folder_, arguments);
        EXPECT_TRUE(writer->Started());
        EXPECT_EQ(WaitForSingleObject(started_, kTimeoutMs), WAIT_OBJECT_0);
        return writer;
    }

    TPList list_;
    std::wstring eventName_ =
        L"WqLunquo.Test.BatchWriter." + std::to_wstring(GetCurrentProcessId());
    HANDLE started_ = CreateEventW(nullptr, TRUE, FALSE, eventName_.c_str());
};

TEST_F(BatchCrashTest, AWriterKilledAtAnyMomentLeavesTheWholeBatchOrNone) {
    list_ = {L"收集", Path(L"TextFile\\常用_List.ini")};
    PutIni(L"TextFile\\常用_List.ini",
           L"[收集]\r\n旧=C:\\old.exe\r\n[别的]\r\n留=C:\\stay.exe\r\n");
    WriteItems(list_, BatchRows(kItems, 0));
    ASSERT_EQ(RoundInFile(), 0);

    // How long one write takes here, from its start to the writer's end.
    auto whole = StartWriter(1);
    DWORD began = GetTickCount();
    ASSERT_EQ(whole->WaitForExit(60000), 0u);
    const DWORD writeMs = std::max<DWORD>(GetTickCount() - began, 1);
    ASSERT_EQ(RoundInFile(), 1);

    const unsigned seed = std::random_device{}();
    std::printf("one batch of %d items takes %lu ms; kill delays from seed %u\n", kItems,
                static_cast<unsigned long>(writeMs), seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<DWORD> delay(0, writeMs);
    int round = 1, before = 0, after = 0;
    for (int kill = 0; kill < 40 && !HasFailure(); ++kill) {
        auto writer = StartWriter(round + 1);
        Sleep(delay(random));
        TerminateProcess(writer->Handle(), 99);
        writer->WaitForExit();
        const int now = RoundInFile();
        ASSERT_TRUE(now == round || now == round + 1)
            << "after kill " << kill << " the list holds round " << now << ", not " << round
            << " or " << round + 1;
        ++(now == round ? before : after);
        round = now;
    }
    std::printf("killed 40 writers: %d left the list as it was, %d had written the batch\n", before,
                after);
    EXPECT_GT(before, 0) << "no writer was killed while it wrote";
    CloseHandle(started_);
}

}  // namespace
}  // namespace wq
