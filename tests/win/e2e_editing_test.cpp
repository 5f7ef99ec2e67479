// End to end: editing one item of the shown list (编辑...) and the run-record
// viewer (运行记录), each opened through the main window's command.
#include <gtest/gtest.h>

#include <algorithm>

#include "add_form_driver.h"
#include "main_window_fixture.h"
#include "ui/add_form/edit_item_page_ids.h"
#include "ui/add_form/run_info_page_ids.h"

namespace wq {
namespace {

using Names = std::vector<std::wstring>;

// Page indexes in the add form, the same ones the add form test pairs with 编辑Lunquo... (5) and
// 运行记录 (2).
constexpr int kEditItemPage = 5;
constexpr int kRunInfoPage = 2;

// The list 工具 of the bar 常用, shown at start: 一 with arguments and an
// icon, Two and 三.
class EditItemTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        icon_ = Path(L"Images\\Icons\\一.ico");
        // The icon file only needs to exist; its content is not an icon.
        PutFile(icon_, "an icon file");
        PutIni(L"TextFile\\Lists.ini",
               L"[BarList]\r\n常用=常用_List.ini\r\n[常用]\r\n工具=工具\r\n");
        // For item 一, the item's key holds its target, "A-一" its arguments and "I-一" its icon
        // path.
        PutIni(L"TextFile\\常用_List.ini", L"[工具]\r\n一=C:\\a.exe\r\nA-一=-x\r\nI-一=" + icon_ +
                                               L"\r\nTwo=C:\\b.exe\r\n三=C:\\c.exe\r\n");
        PutIni(L"TextFile\\Config.ini",
               L"[ZRFORM]\r\nMonitoring=0\r\nMMInfo=0\r\nItems_Str=常用\r\nList=工具\r\n");
        ASSERT_NE(Start(), nullptr);
        ASSERT_TRUE(WaitForRows(3));
    }
    // 编辑... on one selected row.
    bool OpenEditor(int row) {
        // Selects exactly this row, so 编辑... works on this one item.
        SelectOnly({row});
        Command(IDM_RENAME);
        form_ = WaitForAddForm(program_->Id());
        page_ = AddFormPage(form_, kEditItemPage);
        // True only when the dialog came up and the edit page is the page shown.
        return form_ && IsWindowVisible(page_);
    }
    HWND Field(int id) const { return GetDlgItem(page_, id); }
    void Save() const { ClickButton(Field(IDC_SAVE_EDIT_BTN)); }
    // The dialog counts as closed once it is hidden and the main window is enabled again, meaning
    // the modal state has ended.
    bool WaitClosed() const {
        return WaitFor([&] { return !IsWindowVisible(form_) && IsWindowEnabled(main_); });
    }
    // A refusal: its text, answered; the dialog stays open.
    std::wstring Refusal() const {
        // The message is taken to be the last non-empty text of the box.
        MessageBoxSeen box = WaitForMessageBox(program_->Id());
        std::wstring said;
        for (const std::wstring& text : box.texts)
            if (!text.empty()) said = text;
        EXPECT_EQ(box.caption, L"警告");
        EXPECT_TRUE(Answer(box, IDOK));
        EXPECT_TRUE(IsWindowVisible(form_));
        return said;
    }
    // The row's index into the system image list once its lookup has answered
    // (I_IMAGENONE until then), asked for as the view draws it.
    int RowImage(int row) const {
        int image = I_IMAGENONE;
        // If the lookup never answers within the wait, the result stays I_IMAGENONE.
        WaitFor([&] { return (image = AskedRowImage(row)) != I_IMAGENONE; });
        return image;
    }
    int AskedRowImage(int row) const {
        // LVM_GETITEMW needs its LVITEMW in the program's address space. The item is written into
        // a buffer allocated in that process, sent by its address, and read back from there.
        RemoteBuffer buffer(program_->Handle(), sizeof(LVITEMW));
        LVITEMW item{};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        buffer.Write(0, &item, sizeof(item));
        SendMessageW(FileList(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(buffer.Address()));
        buffer.Read(0, &item, sizeof(item));
        return item.iImage;
    }
    std::wstring ListFile() const { return Path(L"TextFile\\常用_List.ini"); }
    Names Keys() const {
        // Keys come back in file order, so the tests also check where a key ends up within the
        // section.
        IniKeys keys = TMyIni(ListFile()).ReadSection(L"工具");
        return Names(keys.begin(), keys.end());
    }
    std::wstring Value(const std::wstring& key) const {
        return TMyIni(ListFile()).ReadString(L"工具", key, L"<none>");
    }

    std::wstring icon_;
    HWND form_ = nullptr;
    HWND page_ = nullptr;
};

// The row's picture follows its new target at once; an emptied field leaves
// no key behind.
TEST_F(EditItemTest, ARenameMovesTheKeysAndChangesTheRowInPlace) {
    // The image index is taken before the edit so it can be compared once the target becomes a
    // folder.
    const int image = RowImage(0);
    const std::wstring folder = Path(L"Images");
    ASSERT_TRUE(OpenEditor(0));
    EXPECT_EQ(TextOf(Field(IDC_ITEM_EDIT)), L"C:\\a.exe");
    EXPECT_EQ(TextOf(Field(IDC_EDIT_ITEM_NAME)), L"一");
    EXPECT_EQ(TextOf(Field(IDC_EDIT_ITEM_AGE)), L"-x");
    EXPECT_EQ(TextOf(Field(IDC_EDIT_ITEM_ICON)), icon_);
    SetText(Field(IDC_EDIT_ITEM_NAME), L"第一");
    SetText(Field(IDC_EDIT_ITEM_AGE), L"-y");
    SetText(Field(IDC_ITEM_EDIT), folder);
    // Emptying the icon field must remove the "I-" key, not write it with an empty value.
    SetText(Field(IDC_EDIT_ITEM_ICON), L"");
    Save();
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(Rows().front(), (ShownRow{L"第一", folder, L"-y", L""}));
    EXPECT_EQ(RowNames(), (Names{L"第一", L"Two", L"三"}));
    EXPECT_NE(RowImage(0), image);
    // The renamed item's keys move to the end of the section, after Two and 三, while its row keeps
    // its place at the top of the view.
    EXPECT_EQ(Keys(), (Names{L"Two", L"三", L"第一", L"A-第一"}));
    EXPECT_EQ(Value(L"第一"), folder);

    // Saving without touching a field writes nothing.
    const std::string before = GetFile(ListFile());
    ASSERT_TRUE(OpenEditor(1));
    Save();
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(GetFile(ListFile()), before);

    // A click into the name field asks for the item to be written as it
    // stands, which puts it at the end of its list in the file.
    ASSERT_TRUE(OpenEditor(1));
    ClickInto(Field(IDC_EDIT_ITEM_NAME));
    Save();
    ASSERT_TRUE(WaitClosed());
    // Only the file order changes: Two moves to the end of the section, while the rows keep their
    // order.
    EXPECT_EQ(Keys(), (Names{L"三", L"第一", L"A-第一", L"Two"}));
    EXPECT_EQ(RowNames(), (Names{L"第一", L"Two", L"三"}));
}

TEST_F(EditItemTest, AnotherItemsNameAndNamesTheStoreCannotHoldAreRefused) {
    const std::string before = GetFile(ListFile());
    ASSERT_TRUE(OpenEditor(2));
    struct Case {
        const wchar_t* name;
        const wchar_t* refusal;
    } cases[] = {
        {L"two", L"列表 \"工具\" 中已有名为 \"two\" 的Lunquo, 请使用其他名称."},
        {L"A-三", L"Lunquo名称不能以 \"A-\" 或 \"I-\" 开头."},
        {L"三=3", L"名称中不能含有 \"=\"."},
        {L"  ", L"Lunquo名称不能为空."},
    };
    // The name is refused in four cases: when it matches another item ignoring case ("two" against
    // Two), when it starts with "A-", when it contains "=", and when it holds only spaces. Each
    // refusal leaves the dialog open, so the same page is reused.
    for (const Case& c : cases) {
        SetText(Field(IDC_EDIT_ITEM_NAME), c.name);
        Save();
        EXPECT_EQ(Refusal(), c.refusal);
    }
    EXPECT_EQ(GetFile(ListFile()), before);

    // The list file changed by hand meanwhile: the item is gone and stays gone.
    PutIni(L"TextFile\\常用_List.ini", L"[工具]\r\n一=C:\\a.exe\r\nTwo=C:\\b.exe\r\n");
    const std::string edited = GetFile(ListFile());
    SetText(Field(IDC_EDIT_ITEM_NAME), L"叁");
    Save();
    EXPECT_EQ(Refusal(),
              L"列表 \"工具\" 中已没有 \"三\", 它可能已在别处被删除或改名. 未保存任何更改.");
    EXPECT_EQ(GetFile(ListFile()), edited);
    // The view is not reloaded, so it still lists 三 after the refused save.
    PostMessageW(page_, WM_KEYDOWN, VK_ESCAPE, 1);
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(RowNames(), (Names{L"一", L"Two", L"三"}));
}

// A list file that refuses the write: the error is shown, nothing changes,
// and the page saves once the file can be written. A long name goes whole.
TEST_F(EditItemTest, ARefusedWriteIsShownAndThePageStaysUsable) {
    ASSERT_TRUE(OpenEditor(2));
    // 600 characters check that a long name is saved whole.
    const std::wstring name(600, L'长');
    SetText(Field(IDC_EDIT_ITEM_NAME), name);
    const std::string before = GetFile(ListFile());
    ASSERT_TRUE(SetFileAttributesW(ListFile().c_str(), FILE_ATTRIBUTE_READONLY));
    Save();
    MessageBoxSeen error = WaitForMessageBox(program_->Id());
    // The file is made writable again before any assertion, so a failed check cannot leave it
    // read-only for the second save.
    ASSERT_TRUE(SetFileAttributesW(ListFile().c_str(), FILE_ATTRIBUTE_NORMAL));
    ASSERT_NE(error.box, nullptr) << "the refused write was not shown";
    EXPECT_TRUE(std::any_of(error.texts.begin(), error.texts.end(), [](const std::wstring& t) {
        return t.find(L"常用_List.ini") != std::wstring::npos;
    }));
    ASSERT_TRUE(Answer(error, IDOK));
    EXPECT_TRUE(IsWindowVisible(form_));
    EXPECT_EQ(GetFile(ListFile()), before);

    // Saving again with the same fields succeeds once the file can be written, and the item keeps
    // its target under the new name.
    Save();
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(RowNames(), (Names{L"一", L"Two", name}));
    EXPECT_EQ(Value(name), L"C:\\c.exe");
}

// The day files of TextFile\Run_Record.
class RunRecordTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_NE(Start(), nullptr);
    }
    bool OpenViewer() {
        Command(IDM_RUN_RECORD);
        form_ = WaitForAddForm(program_->Id());
        page_ = AddFormPage(form_, kRunInfoPage);
        return form_ && IsWindowVisible(page_);
    }
    bool Close() const {
        PostMessageW(page_, WM_KEYDOWN, VK_ESCAPE, 1);
        return WaitFor([&] { return !IsWindowVisible(form_) && IsWindowEnabled(main_); });
    }
    HWND DayList() const { return GetDlgItem(page_, IDC_RUN_TXT_LIST); }
    HWND Memo() const { return GetDlgItem(page_, IDC_MEMO); }
    Names Days() const {
        // Sorted, so the comparisons do not depend on the list box's order.
        Names days = ListBoxEntries(DayList());
        std::sort(days.begin(), days.end());
        return days;
    }
    void Choose(const std::wstring& day) const {
        Names listed = ListBoxEntries(DayList());
        auto at = std::find(listed.begin(), listed.end(), day);
        ASSERT_NE(at, listed.end()) << WideToUtf8(day);
        // The entry is found by its text in the unsorted list, and its index is what gets chosen.
        ChooseListBoxEntry(DayList(), static_cast<int>(at - listed.begin()));
    }
    bool WaitForPane(const std::wstring& text) const {
        // Compares the pane's whole text, however long it is.
        return WaitFor([&] { return LongTextOf(Memo()) == text; });
    }
    std::wstring Day(const std::wstring& name) const {
        return Path(L"TextFile\\Run_Record\\" + name);
    }
    void PutDay(const std::wstring& name, const std::string& bytes) const {
        PutFile(Day(name), bytes);
    }
    static bool Exists(const std::wstring& path) {
        // True for folders as well as files.
        return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    HWND form_ = nullptr;
    HWND page_ = nullptr;
};

const std::wstring kBlock =
    L"9:05:01   名称：记事本\r\n路径：C:\\Windows\\notepad.exe\r\n参数：无参数\r\n"
    L"类型：无参数应用\r\n\r\n";

// Two-pass conversion: the first call returns the size needed, the second fills a buffer of that
// size.
std::string Encoded(UINT codePage, const std::wstring& text) {
    int size = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                   0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

TEST_F(RunRecordTest, ListsTheDayFilesDirectlyInTheFolderAndNewOnesAfterRefreshing) {
    // No run-record folder yet.
    ASSERT_TRUE(OpenViewer());
    EXPECT_EQ(Days(), Names{});
    ASSERT_TRUE(Close());

    // Only files directly in the folder whose names end in .txt, in any case, are listed.
    // notes.log, x.txt.bak, a file in a subfolder and a folder named 目录.txt are not.
    for (const wchar_t* name :
         {L"2024年 05月 07.txt", L"B.TXT", L"notes.log", L"x.txt.bak", L"旧\\2024年 01月 01.txt"})
        PutDay(name, "x");
    std::filesystem::create_directories(Day(L"目录.txt"));
    const Names days{L"2024年 05月 07.txt", L"B.TXT"};
    ASSERT_TRUE(OpenViewer());
    EXPECT_EQ(Days(), days);

    PutDay(L"2024年 05月 08.txt", "x");
    // A file added while the viewer is open does not appear until 刷新 is chosen.
    EXPECT_EQ(Days(), days);
    ChooseMenuEntry(page_, IDM_REFESH1);
    EXPECT_TRUE(WaitFor([&] { return Days().size() == 3; }));
    EXPECT_EQ(Days(), (Names{L"2024年 05月 07.txt", L"2024年 05月 08.txt", L"B.TXT"}));

    // Opened again without a day chosen: each day once.
    ASSERT_TRUE(Close());
    ASSERT_TRUE(OpenViewer());
    EXPECT_EQ(Days(), (Names{L"2024年 05月 07.txt", L"2024年 05月 08.txt", L"B.TXT"}));
}

// Code page 936 on the test machine, as the program's users have.
TEST_F(RunRecordTest, EachEncodingShowsItsTextAndDamageShowsWhatCanBeRead) {
    // The ANSI day is encoded in code page 936 and must be read back in it, so another code page
    // would show other text.
    ASSERT_EQ(GetACP(), 936u) << "run with LANG=zh_CN.UTF-8";
    // U+FFFD, the character shown for bytes that cannot be read.
    const std::wstring r = L"\xFFFD";
    struct Case {
        const wchar_t* day;
        std::string bytes;
        std::wstring shown;
    } cases[] = {
        {L"utf8.txt", "\xEF\xBB\xBF" + Encoded(CP_UTF8, kBlock), kBlock},
        {L"utf16.txt", "\xFF\xFE" + WideToUtf16Le(kBlock), kBlock},
        {L"ansi.txt", Encoded(936, kBlock + kBlock), kBlock + kBlock},
        {L"damaged.txt", "\xEF\xBB\xBF\xE5\x89\x8D\xC3(" + std::string(1, '\0') + "\xE5\x90\x8E",
         L"前" + r + L"(" + r + L"后"},
        {L"odd.txt",
         std::string("\xFF\xFE"
                     "a\0b",
                     5),
         L"a" + r},
        {L"binary.txt", std::string("\x01\x00\xFE\r\nok", 7), L"\x01" + r},
    };
    for (const Case& c : cases) PutDay(c.day, c.bytes);
    ASSERT_TRUE(OpenViewer());
    for (const Case& c : cases) {
        Choose(c.day);
        // This file is not valid in either Unicode encoding, so it is read in the ANSI code page.
        // Only its first character and the text after the stray byte are checked.
        if (std::wstring(c.day) == L"binary.txt") {
            // The ANSI code page's own reading of a stray byte; the rest stays.
            EXPECT_TRUE(WaitFor([&] { return LongTextOf(Memo()).ends_with(L"ok"); }));
            EXPECT_TRUE(LongTextOf(Memo()).starts_with(L"\x01" + r));
        } else {
            EXPECT_TRUE(WaitForPane(c.shown))
                << WideToUtf8(c.day) << ": " << WideToUtf8(LongTextOf(Memo()));
        }
    }
}

// Another program holds a day without sharing it.
TEST_F(RunRecordTest, ALockedDayIsExplainedAndStaysListedUntilItCanGo) {
    const std::wstring locked = L"2024年 05月 07.txt";
    PutDay(locked, "\xEF\xBB\xBF" + Encoded(CP_UTF8, kBlock));
    PutDay(L"2024年 05月 08.txt", "x");
    // A share mode of 0 denies every other open of the file until the handle is closed.
    HANDLE holder = CreateFileW(Day(locked).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(OpenViewer());
    Choose(locked);
    EXPECT_TRUE(WaitForPane(L"无法读取 \"2024年 05月 07.txt\": 文件正被其他程序使用."))
        << WideToUtf8(LongTextOf(Memo()));

    const std::wstring kept = L"以下运行记录未能删除:\r\n2024年 05月 07.txt: 文件正被其他程序使用";
    // 删除 on the locked day fails, and the report names the day and the reason.
    ChooseMenuEntry(page_, IDM_DELETE3);
    MessageBoxSeen box = WaitForMessageBox(program_->Id());
    EXPECT_TRUE(box.Says(kept));
    ASSERT_TRUE(Answer(box, IDOK));
    EXPECT_EQ(Days(), (Names{locked, L"2024年 05月 08.txt"}));

    // 删除所有 takes what it can and keeps the rest listed.
    ChooseMenuEntry(page_, IDM_CLEAR2);
    box = WaitForMessageBox(program_->Id());
    EXPECT_TRUE(box.Says(kept));
    ASSERT_TRUE(Answer(box, IDOK));
    EXPECT_EQ(Days(), Names{locked});
    EXPECT_FALSE(Exists(Day(L"2024年 05月 08.txt")));
    EXPECT_TRUE(Exists(Day(locked)));
    EXPECT_EQ(LongTextOf(Memo()), L"");

    // Let go: the day shows, and 删除 takes it while the pane keeps its text.
    CloseHandle(holder);
    Choose(locked);
    EXPECT_TRUE(WaitForPane(kBlock));
    ChooseMenuEntry(page_, IDM_DELETE3);
    EXPECT_TRUE(WaitFor([&] { return Days().empty(); }));
    EXPECT_FALSE(Exists(Day(locked)));
    // Deleting a day removes it from the list but leaves its text in the pane.
    EXPECT_EQ(LongTextOf(Memo()), kBlock);
}

// About 50 MB: the dialog answers while the day is read, and a day chosen
// meanwhile is the one that shows.
TEST_F(RunRecordTest, ALargeDayLoadsWithoutBlockingAndTheLastChoiceWins) {
    std::wstring large;
    // 400000 copies of the block; the load is judged finished when the pane holds exactly this
    // many characters.
    for (int i = 0; i < 400000; ++i) large += kBlock;
    PutDay(L"large.txt", "\xEF\xBB\xBF" + Encoded(CP_UTF8, large));
    PutDay(L"small.txt", "\xEF\xBB\xBF" + Encoded(CP_UTF8, kBlock));
    ASSERT_TRUE(OpenViewer());

    const ULONGLONG chosen = GetTickCount64();
    Choose(L"large.txt");
    ULONGLONG slowest = 0;
    int answeredWhileLoading = 0;
    bool loaded = false;
    while (!loaded && GetTickCount64() - chosen < 60000) {
        const ULONGLONG asked = GetTickCount64();
        DWORD_PTR ignored;
        // Each WM_NULL probe is timed, and the longest answer must stay under 500 ms while the day
        // loads.
        SendMessageTimeoutW(form_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &ignored);
        slowest = std::max(slowest, GetTickCount64() - asked);
        DWORD_PTR length = 0;
        SendMessageTimeoutW(Memo(), WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 10000, &length);
        loaded = length == large.size();
        // Counts answers that came before the text arrived. At least one shows the dialog kept
        // answering during the read.
        if (!loaded) ++answeredWhileLoading;
        Sleep(20);
    }
    const ULONGLONG loading = GetTickCount64() - chosen;
    ASSERT_TRUE(loaded);
    EXPECT_GT(answeredWhileLoading, 0);
    EXPECT_LT(slowest, 500u) << "the dialog took " << slowest << " ms to answer";
    EXPECT_TRUE(TextOf(Memo()).starts_with(kBlock));

    Choose(L"large.txt");
    // Choosing the large day again shows a 正在读取 notice until its text arrives. Choosing the small
    // day right after must win.
    ASSERT_TRUE(WaitFor([&] { return TextOf(Memo()).starts_with(L"正在读取"); }));
    Choose(L"small.txt");
    EXPECT_TRUE(WaitForPane(kBlock));
    // Waits twice the measured load time, so a late large read would have arrived by now. The pane
    // must still hold only the small day.
    Sleep(static_cast<DWORD>(loading * 2));
    EXPECT_EQ(LongTextOf(Memo()), kBlock);
    std::cout << "large day: " << large.size() << " characters shown after " << loading
              << " ms; slowest answer " << slowest << " ms\n";
}

}  // namespace
}  // namespace wq
