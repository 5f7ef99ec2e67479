// End to end: shortcuts that appear on the desktops. The desktop monitor's
// report raises one notification per program shortcut, stacked when several
// come at once, whose buttons hand the shortcut to the batch-add page; the
// list menu imports both desktops' program shortcuts into a list; the
// program's exports called by a module inside it; and the first start on a
// machine records the program for its companions and points at quick import.
#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <set>

#include "add_form_driver.h"
#include "components/wq_link.h"
#include "core/add_form/add_form_pages.h"
#include "main_window_fixture.h"
#include "platform/program_registry.h"
#include "platform/shell_paths.h"
#include "ui/add_form/batch_add_page_ids.h"
#include "ui/info_form_ids.h"
#include "ui/main_commands.h"

namespace wq {
namespace {

using Texts = std::vector<std::vector<std::wstring>>;

class DesktopTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        desktop_ = GetSpecialFolder(CSIDL_DESKTOP) + L"\\";
        std::filesystem::create_directories(desktop_);
        tool_ = Path(L"工具.exe");
        ASSERT_TRUE(CopyFileW(Path(L"Zr_Start.exe").c_str(), tool_.c_str(), FALSE));
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        for (const std::wstring& file : created_) DeleteFileW(file.c_str());
    }

    std::wstring Shortcut(const std::wstring& name, const std::wstring& target,
                          const std::wstring& arguments = L"") {
        std::wstring file = desktop_ + name + L".lnk";
        created_.push_back(file);
        EXPECT_TRUE(TWqLink().CreateShellLink(target, arguments, desktop_, name, L"", 0)) << name;
        return file;
    }
    std::vector<HWND> Notifications() const {
        std::vector<HWND> shown;
        for (HWND form : TopLevelWindows(L"TInfoForm", program_->Id()))
            if (IsWindowVisible(form)) shown.push_back(form);
        return shown;
    }
    HWND NotificationOf(const std::wstring& file) const {
        for (HWND form : Notifications())
            if (TextOf(form) == file) return form;
        return nullptr;
    }
    // The batch-add page once it shows `count` pending rows: name, arguments, target.
    Texts Pending(size_t count) const {
        HWND form = WaitForAddForm(program_->Id());
        if (!form) return {};
        HWND files = GetDlgItem(AddFormPage(form, static_cast<int>(AddPage::AddLinks)), IDC_FILES);
        std::optional<Texts> rows = WaitFor([&]() -> std::optional<Texts> {
            Texts shown = ListViewTexts(program_->Handle(), files, 3);
            if (shown.size() != count) return std::nullopt;
            return shown;
        });
        return rows.value_or(Texts{});
    }

    std::wstring desktop_;
    std::wstring tool_;
    std::vector<std::wstring> created_;
};

TEST_F(DesktopTest, EachNewProgramShortcutIsAnnouncedAndItsButtonsHandItOver) {
    PutIni(L"TextFile\\Config.ini", L"[ZRFORM]\r\nMonitoring=1\r\n");
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(WaitFor([&] {
        return !TMyIni(Path(L"TextFile\\Config.ini"))
                    .ReadString(L"Monitoring", L"Desktop1")
                    .empty();
    })) << "the desktop monitor did not start";

    // Web shortcuts and other files are not announced.
    std::wstring url = desktop_ + L"网站.url";
    created_.push_back(url);
    ASSERT_EQ(TWqLink().WriteUrlFile(url, {L"https://wq.example/", L"", 0}),
              WriteUrlResult::Written);
    std::wstring text = desktop_ + L"说明.txt";
    created_.push_back(text);
    PutFile(text, "text");
    Sleep(1500);
    EXPECT_TRUE(Notifications().empty());

    // Three at once: three notifications, none hiding another.
    std::wstring program = Shortcut(L"工具", tool_, L"/a \"b c\"");
    std::wstring folder = Shortcut(L"资料", Path(L"TextFile"));
    std::wstring gone = Shortcut(L"失效", Path(L"失效.exe"));
    ASSERT_TRUE(WaitFor([&] { return Notifications().size() == 3; }))
        << Notifications().size() << " notifications";
    std::set<LONG> tops;
    for (HWND form : Notifications()) tops.insert(WindowRect(form).top);
    EXPECT_EQ(tops.size(), 3u) << "notifications on top of each other";

    // 添加到快速启动: the shortcut's program waits on the batch-add page.
    HWND programForm = NotificationOf(program);
    ASSERT_NE(programForm, nullptr);
    ClickButton(GetDlgItem(programForm, IDC_ADDBTNB));
    EXPECT_EQ(Pending(1), (Texts{{L"工具", L"/a \"b c\"", tool_}}));
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(programForm); }));
    EXPECT_TRUE(std::filesystem::exists(program));

    // 删除原快捷方式并添加: a folder row, and the file goes.
    ClickButton(GetDlgItem(NotificationOf(folder), IDC_DELADDBTNB));
    EXPECT_EQ(Pending(2),
              (Texts{{L"工具", L"/a \"b c\"", tool_}, {L"资料", L"", Path(L"TextFile")}}));
    EXPECT_TRUE(WaitFor([&] { return !std::filesystem::exists(folder); }));

    // A shortcut that leads nowhere adds nothing; its notification closes.
    ClickButton(GetDlgItem(NotificationOf(gone), IDC_ADDBTNB));
    EXPECT_TRUE(WaitFor([&] { return Notifications().empty(); }));
    EXPECT_EQ(Pending(2).size(), 2u);
}

// "桌面" puts the chosen items on the desktop and pauses the notifications
// for five seconds, so the program's own shortcuts raise none.
TEST_F(DesktopTest, TheProgramsOwnShortcutsOnTheDesktopAreNotAnnounced) {
    PutIni(L"TextFile\\Lists.ini",
           L"[BarList]\r\n常用=常用_List.ini\r\n[常用]\r\n工具箱=工具箱\r\n");
    PutIni(L"TextFile\\常用_List.ini",
           L"[工具箱]\r\n本机工具=" + tool_ +
               L"\r\nA-本机工具=/s\r\n本机网站=https://wq.example/\r\n");
    PutIni(L"TextFile\\Config.ini",
           L"[ZRFORM]\r\nMonitoring=1\r\nItems_Str=常用\r\nList=工具箱\r\n");
    std::wstring link = desktop_ + L"本机工具.lnk", url = desktop_ + L"本机网站.url";
    created_.insert(created_.end(), {link, url});
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(WaitForRows(2));
    ASSERT_TRUE(WaitFor([&] {
        return !TMyIni(Path(L"TextFile\\Config.ini"))
                    .ReadString(L"Monitoring", L"Desktop1")
                    .empty();
    }));

    SelectOnly({0, 1});
    Command(IDM_TO_DESKTOP);
    ASSERT_TRUE(
        WaitFor([&] { return std::filesystem::exists(link) && std::filesystem::exists(url); }));
    TLnKInfo written;
    TWqLink().GetLinkInfo(link, written);
    EXPECT_EQ(written.Path, tool_);
    EXPECT_EQ(written.Arguments, L"/s");
    Sleep(1500);
    EXPECT_TRUE(Notifications().empty());

    // Once the pause is over, a new shortcut is announced again.
    Sleep(4000);
    std::wstring later = Shortcut(L"之后", tool_);
    EXPECT_TRUE(WaitFor([&] { return NotificationOf(later) != nullptr; }));
}

TEST_F(DesktopTest, TheListMenuImportsTheDesktopsProgramShortcutsIntoTheShownList) {
    PutFile(Path(L"说明.txt"), "text");
    Shortcut(L"工具", tool_, L"/x");
    Shortcut(L"说明", Path(L"说明.txt"));
    PutIni(L"TextFile\\Lists.ini",
           L"[BarList]\r\n常用=常用_List.ini\r\n[常用]\r\n工具箱=工具箱\r\n");
    PutIni(L"TextFile\\常用_List.ini", L"[工具箱]\r\n旧=" + tool_ + L"\r\n");
    PutIni(L"TextFile\\Config.ini",
           L"[ZRFORM]\r\nMonitoring=0\r\nItems_Str=常用\r\nList=工具箱\r\n");
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(WaitForRows(1));

    Command(ui::kAddSysItemFirstId);  // the list menu's only entry: 工具箱
    MessageBoxSeen seen = WaitForMessageBox(program_->Id());
    ASSERT_NE(seen.box, nullptr);
    EXPECT_TRUE(seen.Says(L"导入完毕."));
    EXPECT_EQ(seen.caption, L"信息");
    EXPECT_TRUE(Answer(seen, IDOK));

    TMyIni list(Path(L"TextFile\\常用_List.ini"));
    EXPECT_EQ(list.ReadString(L"工具箱", L"工具"), tool_);
    EXPECT_EQ(list.ReadString(L"工具箱", L"A-工具"), L"/x");
    EXPECT_EQ(list.ReadString(L"工具箱", L"说明"), L"") << "a document is not imported";
    std::vector<std::wstring> names = RowNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), L"旧");
    EXPECT_NE(std::find(names.begin(), names.end(), L"工具"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), L"说明"), names.end());
}

// A module loaded as the buoy calls the exports on the program's main thread.
class ExportsTest : public DesktopTest {
  protected:
    void Call(UINT message) const { PostMessageW(caller_, message, 0, 0); }
    LRESULT Send(ULONG_PTR what, const std::vector<std::wstring>& strings) const {
        std::wstring block;
        for (const std::wstring& text : strings) block += text + L'\0';
        COPYDATASTRUCT data{what, static_cast<DWORD>(block.size() * sizeof(wchar_t)), block.data()};
        return SendMessageW(caller_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    }
    // The tray menu opened through SetTrayMenu, read and closed again. Opened
    // again when it could not be read: Wine's tray window, which appears after
    // the start, can take the foreground and close a menu just opened.
    std::wstring TrayCaption() const {
        for (int attempt = 0; attempt < 3; ++attempt) {
            Call(WM_APP + 3);
            HWND menu = WaitForVisibleWindow(L"#32768", program_->Id(), 5000);
            if (!menu) continue;
            LRESULT caption = SendMessageW(caller_, WM_APP + 4, 0, 0);
            PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
            WaitFor([&] { return !IsWindowVisible(menu); });
            if (caption == 1) return L"隐藏";
            if (caption == 2) return L"显示";
        }
        return L"<no menu read>";
    }
    bool WaitShown(bool shown) const {
        return WaitFor([&] { return IsWindowVisible(main_) == (shown ? TRUE : FALSE); }, 5000);
    }

    HWND caller_ = nullptr;
};

TEST_F(ExportsTest, AModuleShowsAndHidesTheWindowAddsRowsAndAnnouncesShortcuts) {
    std::filesystem::create_directories(Path(L"FWDLL"));
    ASSERT_TRUE(CopyFileW(BuildPath(WQ_EXPORT_CALLER_DLL).c_str(),
                          Path(L"FWDLL\\Caller.dll").c_str(), FALSE));
    std::wstring first = Path(L"桌面一\\"), second = Path(L"桌面二\\");
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    ASSERT_TRUE(TWqLink().CreateShellLink(tool_, L"", second, L"二", L"", 0));
    PutIni(L"TextFile\\Lists.ini", L"[BarList]\r\n常用=常用_List.ini\r\n[常用]\r\nTools=Tools\r\n");
    PutIni(L"TextFile\\常用_List.ini", L"[Tools]\r\n旧=" + tool_ + L"\r\n");
    PutIni(L"TextFile\\Config.ini",
           L"[ZRFORM]\r\nMonitoring=0\r\nBuoyDllPath=Caller.dll\r\n"
           L"Items_Str=常用\r\nList=Tools\r\n[Monitoring]\r\nDesktop1=" +
               first + L"\r\nDesktop2=" + second + L"\r\n");
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(WaitForRows(1));
    caller_ = WaitFor([&]() -> HWND {
        std::vector<HWND> found = TopLevelWindows(L"WqExportCaller", program_->Id());
        return found.empty() ? nullptr : found.front();
    });
    ASSERT_NE(caller_, nullptr) << "the module was not loaded";

    // FormHideShow three times from shown leaves the window hidden; the tray
    // menu's entry says what it will do.
    EXPECT_EQ(TrayCaption(), L"隐藏");
    for (bool shown : {false, true, false}) {
        Call(WM_APP + 1);
        EXPECT_TRUE(WaitShown(shown));
        EXPECT_EQ(TrayCaption(), shown ? L"隐藏" : L"显示");
    }
    // ZrMainShow on a hidden window shows it and leaves the entry as it was;
    // FormHideShow then hides it, the window counting as shown.
    Call(WM_APP + 2);
    EXPECT_TRUE(WaitShown(true));
    EXPECT_EQ(TrayCaption(), L"显示");
    Call(WM_APP + 1);
    EXPECT_TRUE(WaitShown(false));
    EXPECT_EQ(TrayCaption(), L"显示");
    Call(WM_APP + 2);
    EXPECT_TRUE(WaitShown(true));

    // ItemToFileList shows a row in the list of exactly that name, and writes nothing.
    EXPECT_EQ(Send(4, {L"tools", L"甲", tool_}), TRUE);
    EXPECT_EQ(Send(4, {L"Tools", L"乙", tool_}), TRUE);
    EXPECT_TRUE(WaitFor([&] { return RowNames() == std::vector<std::wstring>{L"旧", L"乙"}; }));
    EXPECT_EQ(TMyIni(Path(L"TextFile\\常用_List.ini")).ReadString(L"Tools", L"乙"), L"");

    // DesktopCreatLnk: the shortcut read from the shared desktop when the
    // user's has no such file; a web shortcut raises nothing.
    EXPECT_EQ(Send(5, {L"网站.url"}), TRUE);
    EXPECT_EQ(Send(5, {L"二.lnk"}), TRUE);
    EXPECT_TRUE(WaitFor([&] { return Notifications().size() == 1; }));
    EXPECT_NE(NotificationOf(second + L"二.lnk"), nullptr);
}

// The values the companion modules read, and the first-run hint.
class FirstRunTest : public MainWindowTest {
  protected:
    static constexpr wchar_t kKey[] = L"SOFTWARE\\Wq_Zr Dedaz";
    void SetUp() override {
        MainWindowTest::SetUp();
        Forget();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        Forget();
    }
    static void Forget() {
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKey);
        RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
    }
    HWND ShownBalloon() const {
        for (HWND tip : TopLevelWindows(L"tooltips_class32", program_->Id()))
            if (IsWindowVisible(tip) && (GetWindowLongPtrW(tip, GWL_STYLE) & TTS_BALLOON))
                return tip;
        return nullptr;
    }
};

TEST_F(FirstRunTest, TheFirstStartRecordsTheProgramAndPointsAtQuickImportOnce) {
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return ReadProgramValue(L"Path") == folder_; }));
    EXPECT_EQ(ReadProgramValue(L"Version"), L"1.0.037");
    EXPECT_EQ(ReadProgramValue(L"FileName"), L"Zr_Start.exe");
    EXPECT_NE(WaitFor([&] { return ShownBalloon(); }, 2000), nullptr);
    EXPECT_TRUE(WaitFor([&] { return ShownBalloon() == nullptr; }, 6000))
        << "the hint stays longer than three seconds";
    Exit();

    RegSetKeyValueW(HKEY_LOCAL_MACHINE, kKey, L"Path", REG_SZ, L"C:\\", 8);
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return ReadProgramValue(L"Path") == folder_; }));
    EXPECT_EQ(WaitFor([&] { return ShownBalloon(); }, 1000), nullptr) << "a hint on a later start";
}

}  // namespace
}  // namespace wq
