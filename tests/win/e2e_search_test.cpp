// End to end: the search bar of the main window: a query over every list by
// the keyboard and by its button, its count, its stop, and a search asked for
// while a list loads.
#include <gtest/gtest.h>

#include "add_form_driver.h"
#include "main_window_fixture.h"

namespace wq {
namespace {

std::wstring Found(int hits) {
    return L"共找到Lunquo: " + std::to_wstring(hits) + L" 个.";
}

class SearchTest : public MainWindowTest {
  protected:
    // Two bars: 常用 with the lists 工具 and 网址, 其他 with 收藏.
    void PutStore() {
        PutFile(Path(L"Images\\Icons\\w.ico"), "an icon file");
        PutIni(L"TextFile\\Lists.ini",
               L"[BarList]\r\n常用=常用_List.ini\r\n其他=其他_List.ini\r\n"
               L"[常用]\r\n工具=工具\r\n网址=网址\r\n[其他]\r\n收藏=收藏\r\n");
        PutIni(L"TextFile\\常用_List.ini",
               L"[工具]\r\nWord=C:\\word.exe\r\nA-Word=/n\r\nI-Word=" +
                   Path(L"Images\\Icons\\w.ico") +
                   L"\r\n记事本=C:\\notepad.exe\r\n画图=C:\\paint.exe\r\n"
                   L"[网址]\r\nwordweb=http://w.org\r\n");
        PutIni(L"TextFile\\其他_List.ini", L"[收藏]\r\nWORD=C:\\WORD.EXE\r\n");
    }
    void StartWith(const std::wstring& options, int rows) {
        PutIni(L"TextFile\\Config.ini", L"[ZRFORM]\r\nMonitoring=0\r\nMMInfo=0\r\n" + options);
        ASSERT_NE(Start(), nullptr);
        ASSERT_TRUE(WaitForRows(rows));
    }

    HWND Panel() const { return Control(IDC_SEARCH_PANEL); }
    HWND Box() const { return GetDlgItem(Panel(), IDC_SEARCH_EDIT); }
    HWND Info() const { return GetDlgItem(Panel(), IDC_SEARCH_INFO); }
    void Find(const std::wstring& query) const {
        SetText(Box(), query);
        ClickButton(GetDlgItem(Panel(), IDC_SEARCH_BUTTON));
    }
    void Stop() const { ClickButton(GetDlgItem(Panel(), IDC_SEARCH_STOP)); }
    // The search has run to its end (its box emptied) with `hits` rows in
    // the view and its count shown.
    bool WaitForHits(int hits) const {
        return WaitFor([&] {
            return TextOf(Box()).empty() && TextOf(Info()) == Found(hits) && RowCount() == hits &&
                   IsWindowEnabled(SideBar());
        });
    }
    // Ctrl+F through the X server. Under load Wine can see the F without the
    // Ctrl held; pressing again went the same way until the window was clicked.
    bool PressCtrlF() const {
        auto boxFocused = [&] { return Focus() == Box() && IsWindowVisible(Box()); };
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (attempt > 0 && !FocusByClick()) return false;
            // Wine takes the modifier in only when it arrives apart from the key.
            Xdotool(L"keydown ctrl");
            Settle();
            Xdotool(L"key f");
            Xdotool(L"keyup ctrl");
            if (WaitFor(boxFocused, 5000)) return true;
        }
        return false;
    }
    HWND Focus() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        GetGUIThreadInfo(GetWindowThreadProcessId(main_, nullptr), &info);
        return info.hwndFocus;
    }
};

TEST_F(SearchTest, FindsItemsOfEveryListByTheKeyboardAndLeavesForAList) {
    PutStore();
    StartWith(L"", 0);
    ASSERT_TRUE(FocusByClick());
    ASSERT_TRUE(PressCtrlF());
    Settle();
    Xdotool(L"type word");
    ASSERT_TRUE(WaitFor([&] { return TextOf(Box()) == L"word"; }));
    Xdotool(L"key Return");
    ASSERT_TRUE(WaitForHits(3));
    EXPECT_EQ(Rows(), (std::vector<ShownRow>{
                          {L"Word", L"C:\\word.exe", L"/n", Path(L"Images\\Icons\\w.ico")},
                          {L"wordweb", L"http://w.org", L"", L""},
                          {L"WORD", L"C:\\WORD.EXE", L"", L""},
                      }));
    EXPECT_EQ(TextOf(Box()), L"");  // emptied at the end

    // Down goes to the hits.
    Xdotool(L"key Down");
    EXPECT_TRUE(WaitFor([&] { return Focus() == FileList(); }));
    EXPECT_EQ(SelectedRows(), std::vector<int>{0});

    // The initials of a Chinese name's readings, then its whole readings.
    for (const wchar_t* query : {L"jsb", L"HuaTu"}) {
        Find(query);
        ASSERT_TRUE(WaitForHits(1)) << WideToUtf8(query);
    }
    EXPECT_EQ(RowNames(), std::vector<std::wstring>{L"画图"});

    // A list opened from the side bar ends the search view.
    OpenFromSideBar(0);
    EXPECT_TRUE(WaitForRows(3));
    EXPECT_EQ(RowNames(), (std::vector<std::wstring>{L"Word", L"记事本", L"画图"}));
}

TEST_F(SearchTest, EmptyBlankLongAndMissingQueries) {
    PutStore();
    StartWith(L"Items_Str=常用\r\nList=工具\r\nPinyinSearch=0\r\n", 3);
    for (const wchar_t* query : {L"", L"   "}) {
        Find(query);
        MessageBoxSeen box = WaitForMessageBox(program_->Id());
        EXPECT_TRUE(box.Says(L"请输入查找的Lunquo名称.")) << WideToUtf8(query);
        EXPECT_TRUE(Answer(box, IDOK));
        EXPECT_EQ(RowCount(), 3);  // nothing else changes
        EXPECT_EQ(TextOf(Info()), L"");
    }
    Find(L"zzz");
    EXPECT_TRUE(WaitForHits(0));
    Find(std::wstring(2000, L'w'));
    EXPECT_TRUE(WaitForHits(0));

    // Pinyin switched off: initials no longer find the name.
    Find(L"jsb");
    EXPECT_TRUE(WaitForHits(0));
    Find(L"记事");
    EXPECT_TRUE(WaitForHits(1));
}

// 400 lists in 40 list files, each list with one hit, and one list of 3,000
// items that takes a moment to load.
class BigSearchTest : public SearchTest {
  protected:
    void SetUp() override {
        SearchTest::SetUp();
        std::wstring lists = L"[BarList]\r\n大=大_List.ini\r\n", bars = L"[大]\r\n长=长\r\n";
        std::wstring longList = L"[长]\r\n";
        for (int i = 0; i < 3000; ++i)
            longList += L"条目" + std::to_wstring(i) + L"=C:\\x" + std::to_wstring(i) + L".exe\r\n";
        PutIni(L"TextFile\\大_List.ini", longList);
        for (int bar = 0; bar < 40; ++bar) {
            std::wstring name = L"B" + std::to_wstring(bar);
            lists += name + L"=" + name + L"_List.ini\r\n";
            bars += L"[" + name + L"]\r\n";
            std::wstring file;
            for (int list = 0; list < 10; ++list) {
                std::wstring listName = L"L" + std::to_wstring(list);
                bars += listName + L"=" + listName + L"\r\n";
                file += L"[" + listName + L"]\r\n命中" + std::to_wstring(list) + L"=C:\\h.exe\r\n";
            }
            PutIni(L"TextFile\\" + name + L"_List.ini", file);
        }
        PutIni(L"TextFile\\Lists.ini", lists + bars);
    }
};

TEST_F(BigSearchTest, AStopShowsTheHitsSoFarAndASearchWaitsForALoad) {
    StartWith(L"", 0);
    // Stopped at once: it ends before its next list, keeps its rows and its query.
    Find(L"命中");
    Stop();
    int shown = -1;
    ASSERT_TRUE(WaitFor([&] {
        std::wstring info = TextOf(Info());
        if (!info.starts_with(L"共找到Lunquo: ")) return false;
        shown = std::stoi(info.substr(11));
        return RowCount() == shown && IsWindowEnabled(SideBar());
    }));
    EXPECT_LT(shown, 400);
    EXPECT_EQ(TextOf(Box()), L"命中");

    // Asked for while the long list loads, the search runs after it: only its rows.
    OpenFromSideBar(0);
    Find(L"命中");
    ASSERT_TRUE(WaitForHits(400));
    EXPECT_EQ(RowNames().front(), L"命中0");
}

}  // namespace
}  // namespace wq
