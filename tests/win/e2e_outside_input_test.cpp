// End to end: outside input that the program takes whole or refuses with a
// message, and never crashes on or loses data over: names with every kind of
// character typed where names are made, paths as long as Windows allows
// dropped on the list or handed over by the Explorer entry, and list files
// of 100 MB.
#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include "add_form_driver.h"
#include "core/add_form/add_form_pages.h"
#include "core/shell/handed_paths.h"
#include "main_window_fixture.h"
#include "ui/add_form/batch_add_page_ids.h"
#include "ui/add_form/new_list_page_ids.h"
#include "ui/add_form/single_add_page_ids.h"

namespace wq {
namespace {

using Names = std::vector<std::wstring>;

const std::wstring kControl = L"名称中不能含有换行符等控制字符.";
const std::wstring kInvalid = L"名称中含有无效的 Unicode 字符.";

// A control's whole text, however long.
std::wstring WholeText(HWND window) {
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    text.resize(copied);
    return text;
}

std::wstring Unit(unsigned code) {
    return std::wstring(1, static_cast<wchar_t>(code));
}

// Bar 常用 with the lists 工具 (shown at start) and 收集.
class OutsideInputTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        PutIni(L"TextFile\\Lists.ini",
               L"[BarList]\r\n常用=常用_List.ini\r\n[常用]\r\n工具=工具\r\n收集=收集\r\n");
        PutIni(L"TextFile\\常用_List.ini",
               L"[工具]\r\n记事本=C:\\windows\\notepad.exe\r\n[收集]\r\n");
        PutIni(L"TextFile\\Config.ini",
               L"[ZRFORM]\r\nMonitoring=0\r\nItems_Str=常用\r\nList=工具\r\nWebItem=常用\r\n");
    }

    std::string ListBytes() const { return GetFile(Path(L"TextFile\\常用_List.ini")); }
    std::string StoreBytes() const { return GetFile(Path(L"TextFile\\Lists.ini")); }
    Names Keys(const std::wstring& file, const std::wstring& section) const {
        return TMyIni(Path(L"TextFile\\" + file)).ReadSection(section);
    }
    // The whole value, where a single read would give 2047 characters.
    std::wstring WholeValue(const std::wstring& section, const std::wstring& key) const {
        std::wstring value = L"(none)";
        TMyIni(Path(L"TextFile\\常用_List.ini")).Read([&](const IniDocument& doc) {
            if (auto found = doc.Find(section, key)) value = *found;
        });
        return value;
    }

    HWND OpenPage(UINT command, AddPage page) {
        Command(command);
        form_ = WaitForAddForm(program_->Id());
        EXPECT_NE(form_, nullptr) << "the dialog did not open";
        page_ = AddFormPage(form_, static_cast<int>(page));
        return page_;
    }
    HWND Field(int id) const { return GetDlgItem(page_, id); }

    // The text of the program's next message box, answered with OK; empty
    // when none shows within the time.
    std::wstring NextMessage(DWORD timeoutMs = kTimeoutMs) const {
        MessageBoxSeen seen = WaitForMessageBox(program_->Id(), timeoutMs);
        if (!seen.box) return L"";
        EXPECT_TRUE(Answer(seen, IDOK));
        return seen.texts.empty() ? L"(no text)" : seen.texts.back();
    }
    // Whether the main window takes a message within 5 seconds, the time
    // after which Windows calls a window hung.
    bool Answers() const {
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(main_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
    }

    HWND form_ = nullptr;
    HWND page_ = nullptr;
};

// Each name is stored and read back exactly as the field held it, or refused
// with the message and nothing written.
TEST_F(OutsideInputTest, ItemNamesOfEveryCharacterClassAreStoredAsTypedOrRefused) {
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(WaitForRows(1));
    ASSERT_NE(OpenPage(IDM_ADD_WEB, AddPage::S_AddItem), nullptr);
    struct Case {
        std::wstring name, refusal, stored;
    } cases[] = {
        {L"甲\r\n乙", kControl, L""},
        {L"甲\n乙", kControl, L""},
        {L"甲\r乙", kControl, L""},
        {L"甲\t乙", kControl, L""},
        {L"甲" + Unit(0x01) + L"乙", kControl, L""},
        {L"甲" + Unit(0x1F), kControl, L""},
        {L"甲" + Unit(0x7F), kControl, L""},
        {L"甲" + Unit(0xD800), kInvalid, L""},
        {Unit(0xDC00) + L"乙", kInvalid, L""},
        {L"=甲", L"名称中不能含有 \"=\".", L""},
        {L";甲", L"Lunquo名称不能以 \";\" 或 \"[\" 开头.", L""},
        {L"[甲", L"Lunquo名称不能以 \";\" 或 \"[\" 开头.", L""},
        {L"\u200F\u202E右到左", L"", L"\u200F\u202E右到左"},
        {Unit(0xD83D) + Unit(0xDE00) + L"笑", L"", Unit(0xD83D) + Unit(0xDE00) + L"笑"},
        {L"甲]", L"", L"甲]"},
        {L"  前后空格 ", L"", L"前后空格"},
        {std::wstring(5000, L'长'), L"", std::wstring(5000, L'长')},
    };
    Names stored{L"记事本"};
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.name.substr(0, 8)));
        std::string before = ListBytes();
        SetText(Field(IDC_PEDIT_PATH), L"example.com");
        SetText(Field(IDC_EDIT_ITEMNAME), c.name);
        const std::wstring typed = WholeText(Field(IDC_EDIT_ITEMNAME));
        ASSERT_TRUE(typed == c.name) << "the field holds " << typed.size() << " characters";
        ClickButton(Field(IDC_ADDS_BTN));
        if (!c.refusal.empty()) {
            EXPECT_EQ(NextMessage(), c.refusal);
            EXPECT_EQ(ListBytes(), before);
            continue;
        }
        EXPECT_TRUE(WaitFor([&] { return TextOf(Field(IDC_EDIT_ITEMNAME)).empty(); }));
        stored.push_back(c.stored);
        EXPECT_EQ(Keys(L"常用_List.ini", L"工具"), stored);
    }
    EXPECT_TRUE(WaitFor([&] { return RowCount() == static_cast<int>(stored.size()); }));
    Names shown = RowNames();
    // The view reads at most 1023 characters of a name.
    EXPECT_EQ(shown.back(), stored.back().substr(0, 1023));
    shown.pop_back();
    EXPECT_EQ(shown, Names(stored.begin(), stored.end() - 1));
}

TEST_F(OutsideInputTest, BarAndListNamesOfEveryCharacterClassAreStoredAsTypedOrRefused) {
    ASSERT_NE(Start(), nullptr);
    ASSERT_NE(OpenPage(IDM_NEW_LIST, AddPage::NewListTab), nullptr);
    struct Case {
        std::wstring bar, list, refusal;
    } cases[] = {
        {L"常用", L"甲\r\n乙", kControl},
        {L"常用", L"甲\t乙", kControl},
        {L"常用", L"甲" + Unit(0x1B) + L"乙", kControl},
        {L"常用", L"甲" + Unit(0xD800), kInvalid},
        {L"新\r\n大项", L"表", kControl},
        {L"新" + Unit(0xDC00), L"表", kInvalid},
        {L"常用", L";表", L"名称不能以 \";\" 开头."},
        {L"常用", L"表]", L"名称中不能含有 \"]\"."},
        {L"常用", L"\u200F\u202E右到左", L""},
        {L"常用", L"[方括号", L""},
        {L"常用", std::wstring(3000, L'列'), L""},
        {L" \u202E大项 ", L" 表 ", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.bar.substr(0, 8) + L" / " + c.list.substr(0, 8)));
        std::string before = StoreBytes();
        SetText(Field(IDC_SEC_LIST), c.bar);
        SetText(Field(IDC_NEW_LIST_NAME), c.list);
        ClickButton(Field(IDC_ADD_BTN));
        EXPECT_EQ(NextMessage(), c.refusal.empty() ? L"添加新列表完毕." : c.refusal);
        if (!c.refusal.empty()) {
            EXPECT_EQ(StoreBytes(), before);
        }
    }
    EXPECT_EQ(Keys(L"Lists.ini", L"BarList"), (Names{L"常用", L"\u202E大项"}));
    EXPECT_EQ(Keys(L"Lists.ini", L"常用"), (Names{L"工具", L"收集", L"\u200F\u202E右到左",
                                                  L"[方括号", std::wstring(3000, L'列')}));
    EXPECT_EQ(Keys(L"Lists.ini", L"\u202E大项"), Names{L"表"});
    EXPECT_EQ(GetFile(Path(L"TextFile\\\u202E大项_List.ini")), "\xFF\xFE");
}

// A value longer than the 2047 characters of a single read, put there by
// hand or by a drop: reordering the list writes it back whole.
TEST_F(OutsideInputTest, AReorderedListKeepsValuesOfAnyLength) {
    const std::wstring path = L"C:\\" + std::wstring(32764, L'p');
    const std::wstring arguments(40000, L'a');
    PutIni(L"TextFile\\常用_List.ini",
           L"[工具]\r\n长=" + path + L"\r\nA-长=" + arguments + L"\r\n短=C:\\s.exe\r\n[收集]\r\n");
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(WaitForRows(2));
    // Pressed on the first row and released on the second.
    POINT first = RowCentre(0), second = RowCentre(1);
    MoveMouse(first);
    Settle();
    Xdotool(L"mousedown 1");
    Settle();
    MoveMouse({first.x + 8, first.y + 8});
    Settle();
    MoveMouse(second);
    Settle();
    Xdotool(L"mouseup 1");
    ASSERT_TRUE(WaitFor([&] { return RowNames() == Names{L"短", L"长"}; }, 3000));
    OpenFromSideBar(1);  // another list: the order is saved
    ASSERT_TRUE(WaitForRows(0));

    EXPECT_EQ(Keys(L"常用_List.ini", L"工具"), (Names{L"短", L"长", L"A-长"}));
    EXPECT_EQ(WholeValue(L"工具", L"长"), path);
    EXPECT_EQ(WholeValue(L"工具", L"A-长"), arguments);
}

// Paths of 32,767 characters, the longest Windows has, and one over; and a
// folder that is really there, deeper than 2047 characters.
class LongPathTest : public OutsideInputTest {
  protected:
    void SetUp() override {
        OutsideInputTest::SetUp();
        deep_ = Path(L"深");
        while (deep_.size() < 2600) deep_ += L"\\" + std::wstring(200, L'd');
        RemoveDeep();
        ASSERT_TRUE(std::filesystem::create_directories(L"\\\\?\\" + deep_));
        PutIni(L"TextFile\\Config.ini",
               L"[ZRFORM]\r\nMonitoring=0\r\nItems_Str=常用\r\nList=收集\r\n");
    }
    void TearDown() override {
        RemoveDeep();
        OutsideInputTest::TearDown();
    }
    // Folder by folder from the deepest: removing the whole tree at once
    // stops short under Wine at this depth.
    void RemoveDeep() const {
        for (std::wstring folder = deep_; folder.size() >= Path(L"深").size();
             folder.resize(folder.rfind(L'\\')))
            RemoveDirectoryW((L"\\\\?\\" + folder).c_str());
    }
    void Drop(const std::vector<std::wstring>& paths) {
        drop_ = PostDrop(program_->Handle(), FileList(), paths);
    }
    LRESULT Hand(const std::vector<std::wstring>& paths) const {
        std::wstring block = EncodeHandedPaths(paths);
        COPYDATASTRUCT data{kHandedPathsTag, static_cast<DWORD>(block.size() * sizeof(wchar_t)),
                            block.data()};
        return SendMessageW(main_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    }

    const std::wstring longest_ = L"C:\\" + std::wstring(32764, L'x');
    const std::wstring over_ = longest_ + L"x";
    std::wstring deep_;
    std::unique_ptr<RemoteBuffer> drop_;
};

TEST_F(LongPathTest, DroppedPathsOfAnyLengthAreAddedWholeOrPassedOver) {
    ASSERT_EQ(longest_.size(), 32767u);
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(WaitForRows(0));
    const std::string store = StoreBytes();
    Drop({longest_, over_, deep_});
    ASSERT_TRUE(WaitForRows(1));
    EXPECT_EQ(RowNames(), Names{std::wstring(200, L'd')});
    Sleep(500);
    EXPECT_EQ(WaitForMessageBox(program_->Id(), 0).box, nullptr) << "a path that is not there";
    EXPECT_EQ(Keys(L"常用_List.ini", L"收集"), Names{std::wstring(200, L'd')});
    EXPECT_EQ(WholeValue(L"收集", std::wstring(200, L'd')), deep_);
    EXPECT_EQ(StoreBytes(), store);

    // Opened again, the row holds the whole path: the info bar shows it.
    OpenFromSideBar(0);
    ASSERT_TRUE(WaitForRows(1));
    OpenFromSideBar(1);
    ASSERT_TRUE(WaitForRows(1));
    MoveMouse(RowCentre(0));
    EXPECT_TRUE(WaitFor([&] { return SelectedRows() == std::vector<int>{0}; }, 3000));
    Xdotool(L"click 1");
    EXPECT_TRUE(WaitFor([&] { return WholeText(InfoControl(IDC_PATH_EDIT)) == deep_; }, 3000))
        << WholeText(InfoControl(IDC_PATH_EDIT)).size() << " characters shown";
    EXPECT_TRUE(Answers());
}

TEST_F(LongPathTest, HandedPathsOfAnyLengthArriveWholeOrAreRefused) {
    ASSERT_NE(Start(), nullptr);
    const std::string list = ListBytes(), store = StoreBytes();
    // One over the longest path: the block is refused whole.
    EXPECT_EQ(Hand({deep_, over_}), 0);
    // The longest path is no file here: passed over, and no page opens for nothing.
    EXPECT_EQ(Hand({longest_}), 1);
    EXPECT_EQ(WaitForAddForm(program_->Id(), 1000), nullptr);
    EXPECT_TRUE(Answers());

    EXPECT_EQ(Hand({longest_, deep_}), 1);
    HWND form = WaitForAddForm(program_->Id());
    ASSERT_NE(form, nullptr);
    HWND files = GetDlgItem(AddFormPage(form, static_cast<int>(AddPage::AddLinks)), IDC_FILES);
    ASSERT_TRUE(WaitFor([&] { return SendMessageW(files, LVM_GETITEMCOUNT, 0, 0) == 1; }));
    auto rows = ListViewTexts(program_->Handle(), files, 3);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], std::wstring(200, L'd'));
    // The view reads at most 1023 characters of the path.
    EXPECT_EQ(rows[0][2], deep_.substr(0, 1023));
    EXPECT_EQ(ListBytes(), list);
    EXPECT_EQ(StoreBytes(), store);
}

// List files of 100 MB: the program starts with them, its window answers
// while one loads, and the file is neither truncated nor rewritten.
class HugeListTest : public OutsideInputTest {
  protected:
    static constexpr size_t kBytes = 100u << 20;

    // The list file holds 工具 and then 收集 with `body`; written once.
    void PutList(const std::wstring& body) {
        std::string bytes =
            "\xFF\xFE" + WideToUtf16Le(L"[工具]\r\n记事本=C:\\windows\\notepad.exe\r\n[收集]\r\n");
        bytes += WideToUtf16Le(body);
        ASSERT_GE(bytes.size(), kBytes);
        PutFile(Path(L"TextFile\\常用_List.ini"), bytes);
        size_ = bytes.size();
        hash_ = std::hash<std::string>{}(bytes);
    }
    bool ListUnchanged() const {
        std::string bytes = ListBytes();
        return bytes.size() == size_ && std::hash<std::string>{}(bytes) == hash_;
    }
    // Opens 收集 and watches the window for `seconds`: it must keep taking
    // messages, with the side bar there.
    void OpenAndWatch(int seconds) {
        ASSERT_NE(Start(), nullptr);
        ASSERT_TRUE(WaitForRows(1));
        EXPECT_TRUE(IsWindowVisible(SideBar()));
        OpenFromSideBar(1);
        for (int i = 0; i < seconds * 2; ++i) {
            ASSERT_TRUE(Answers()) << "no answer after " << i * 500 << " ms";
            ASSERT_TRUE(program_->Running());
            Sleep(500);
        }
    }

    size_t size_ = 0;
    size_t hash_ = 0;
};

TEST_F(HugeListTest, ManySmallItems) {
    std::wstring body;
    body.reserve(kBytes / 2 + 64);
    for (size_t i = 0; body.size() * 2 < kBytes; ++i) {
        std::wstring n = std::to_wstring(i);
        body += L"项" + n + L"=C:\\程序\\" + n + L".exe\r\n";
    }
    PutList(body);
    OpenAndWatch(4);
    EXPECT_EQ(NextMessage(0), L"");
    // The exit waits for the load, which reads the whole file first.
    Command(IDM_EXIT);
    EXPECT_EQ(program_->WaitForExit(60000), 0u);
    EXPECT_TRUE(ListUnchanged());
}

// The row's target, 50 million characters, was once put to the system for
// its icon, which held the window more than 5 seconds.
TEST_F(HugeListTest, OneHugeValueLine) {
    PutList(L"巨=C:\\" + std::wstring(kBytes / 2, L'x') + L"\r\n小=C:\\a.exe\r\n");
    OpenAndWatch(5);
    EXPECT_TRUE(WaitForRows(2));
    EXPECT_EQ(RowNames(), (Names{L"巨", L"小"}));
    Exit();
    EXPECT_TRUE(ListUnchanged());
}

}  // namespace
}  // namespace wq
