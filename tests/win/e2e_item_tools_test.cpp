// End to end: the item tools of the item menu on real items, with the files
// they write checked. A custom icon and its removal, a web item's browser,
// shortcuts in the SendTo menu, Explorer on an item's folder (a recorder in
// Explorer's place under WINDIR), icons taken out of program files into a
// folder chosen in the shell's folder browser, and a program's information
// shown and saved.
#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "components/wq_link.h"
#include "core/store/path_helpers.h"
#include "core/text/file_info_report.h"
#include "core/text/size_text.h"
#include "platform/icon_extract.h"
#include "platform/shell_paths.h"
#include "settings_driver.h"

namespace wq {
namespace {

constexpr DWORD kNoDialogMs = 1500;

// The list 工具箱, rows in this order.
enum Row { kProgram, kWeb, kFolder, kInfo, kLibrary, kText, kMissing };

class ItemToolsTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        tool_ = Path(L"工具 1,2.exe");
        ASSERT_TRUE(CopyFileW(Path(L"Zr_Start.exe").c_str(), tool_.c_str(), FALSE));
        wchar_t self[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        info_ = Path(L"信息.exe");
        ASSERT_TRUE(CopyFileW(self, info_.c_str(), FALSE));
        PutFile(Path(L"说明.txt"), "text");
        PutIni(L"TextFile\\Lists.ini",
               L"[BarList]\r\n常用=常用_List.ini\r\n[常用]\r\n工具箱=工具箱\r\n");
        PutIni(L"TextFile\\常用_List.ini",
               L"[工具箱]\r\n程序=" + tool_ +
                   L"\r\nA-程序=/s \"a b\"\r\n网站=https://wq.example/\r\n"
                   L"资料=" +
                   Path(L"TextFile") + L"\r\n信息=" + info_ + L"\r\n库=" + Path(L"Monitoring.dll") +
                   L"\r\n说明=" + Path(L"说明.txt") + L"\r\n丢失=C:\\没有\\这个.exe\r\n");
        PutIni(L"TextFile\\Config.ini",
               L"[ZRFORM]\r\nMonitoring=0\r\nItems_Str=常用\r\nList=工具箱\r\n");
    }
    void StartOnList() {
        ASSERT_NE(Start(), nullptr);
        ASSERT_TRUE(WaitForRows(7));
    }
    std::wstring ListKey(const std::wstring& key) const {
        return TMyIni(Path(L"TextFile\\常用_List.ini")).ReadString(L"工具箱", key);
    }
    bool ListHasKey(const std::wstring& key) const {
        return TMyIni(Path(L"TextFile\\常用_List.ini")).ValueExists(L"工具箱", key);
    }
    // The message box a command shows, answered with OK; its caption and texts.
    MessageBoxSeen Told() const {
        MessageBoxSeen seen = WaitForMessageBox(program_->Id());
        if (seen.box) {
            EXPECT_TRUE(Answer(seen, IDOK));
        }
        return seen;
    }
    bool NoDialog() const {
        return WaitForVisibleWindow(L"#32770", program_->Id(), kNoDialogMs) == nullptr;
    }
    // The shell's folder browser, told to select the folder (the path handed
    // over in the program's memory, as the browser reads it) and OK pressed.
    bool ChooseFolder(const std::wstring& folder) const {
        HWND browser = WaitForVisibleWindow(L"#32770", program_->Id());
        if (!browser) return false;
        size_t bytes = (folder.size() + 1) * sizeof(wchar_t);
        RemoteBuffer path(program_->Handle(), bytes);
        path.Write(0, folder.c_str(), bytes);
        SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(path.Address()));
        PostMessageW(browser, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(browser, IDOK)));
        return WaitFor([&] { return !IsWindow(browser) || !IsWindowVisible(browser); });
    }

    std::wstring tool_;
    std::wstring info_;
};

TEST_F(ItemToolsTest, IconsAndTheBrowserOfAWebItemAreWrittenIntoTheList) {
    std::filesystem::create_directories(Path(L"Images\\Icons"));
    ASSERT_GT(ExtractIconsToFolder(Path(L"Zr_Start.exe"), Path(L"Images\\Icons")), 0);
    const std::wstring icon =
        std::filesystem::directory_iterator(Path(L"Images\\Icons"))->path().wstring();
    StartOnList();

    // One row only.
    SelectOnly({kProgram, kWeb});
    Command(IDM_ICON_REPLACE);
    MessageBoxSeen seen = Told();
    EXPECT_TRUE(seen.Says(L"本操作不支持多选.")) << seen.caption;
    EXPECT_TRUE(NoDialog());

    // 替换 opens in Images\Icons; cancelled, nothing changes.
    SelectOnly({kProgram});
    Command(IDM_ICON_REPLACE);
    HWND dialog = WaitForVisibleWindow(L"#32770", program_->Id());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(WaitFor([&] { return TextOf(GetDlgItem(dialog, cmb2)) == L"Icons"; }));
    MessageBoxSeen picker;
    picker.box = dialog;
    EXPECT_TRUE(Answer(picker, IDCANCEL));
    Command(IDM_WEB_BROWSER);  // on an application: a message, after the cancel is through
    seen = Told();
    EXPECT_TRUE(seen.Says(L"这不是一个网页Lunquo."));
    EXPECT_EQ(seen.caption, L"错误");
    EXPECT_TRUE(NoDialog()) << "a browser was asked for";
    EXPECT_FALSE(ListHasKey(L"I-程序"));
    EXPECT_EQ(SubItemText(kProgram, 3), L"");

    // Chosen: the row shows the icon file and the list gains the key.
    Command(IDM_ICON_REPLACE);
    ASSERT_TRUE(
        ChooseFiles(program_->Id(), Path(L"Images\\Icons\\"), {std::wstring(FileNameOf(icon))}));
    EXPECT_TRUE(WaitFor([&] { return SubItemText(kProgram, 3) == icon; }));
    EXPECT_EQ(ListKey(L"I-程序"), icon);
    EXPECT_EQ(ListKey(L"A-程序"), L"/s \"a b\"");

    // 还原 while the icon file is gone: nothing, and the key stays.
    std::filesystem::rename(icon, icon + L".bak");
    Command(IDM_ICON_RESTORE);
    Command(IDM_WEB_BROWSER);  // its message says the restore is through
    Told();
    EXPECT_EQ(ListKey(L"I-程序"), icon);
    EXPECT_EQ(SubItemText(kProgram, 3), icon);
    // With the file back, the key goes and the row drops the icon.
    std::filesystem::rename(icon + L".bak", icon);
    Command(IDM_ICON_RESTORE);
    EXPECT_TRUE(WaitFor([&] { return SubItemText(kProgram, 3).empty(); }));
    EXPECT_FALSE(ListHasKey(L"I-程序"));
    EXPECT_TRUE(ListHasKey(L"程序"));

    // 替换执行浏览器 on the web item: the chosen program is its browser.
    SelectOnly({kWeb});
    Command(IDM_WEB_BROWSER);
    ASSERT_TRUE(ChooseFiles(program_->Id(), folder_, {L"工具 1,2.exe"}));
    EXPECT_TRUE(WaitFor([&] { return SubItemText(kWeb, 2) == tool_; }));
    EXPECT_EQ(ListKey(L"A-网站"), tool_);
    EXPECT_EQ(ListKey(L"网站"), L"https://wq.example/");
}

// Explorer is looked for under WINDIR, where the test puts a recorder.
class ItemShellToolsTest : public ItemToolsTest {
  protected:
    void SetUp() override {
        ItemToolsTest::SetUp();
        sendTo_ = GetSpecialFolder(CSIDL_SENDTO) + L"\\";
        std::filesystem::create_directories(Path(L"视窗"));
        ASSERT_TRUE(CopyFileW(BuildPath(WQ_LAUNCH_RECORDER_EXE).c_str(),
                              Path(L"视窗\\explorer.exe").c_str(), FALSE));
        wchar_t windows[MAX_PATH] = {};
        GetEnvironmentVariableW(L"WINDIR", windows, MAX_PATH);
        windows_ = windows;
        SetEnvironmentVariableW(L"WINDIR", Path(L"视窗").c_str());
    }
    void TearDown() override {
        SetEnvironmentVariableW(L"WINDIR", windows_.c_str());
        ItemToolsTest::TearDown();
        for (const wchar_t* name : {L"程序.lnk", L"资料.lnk", L"网站.lnk"})
            DeleteFileW((sendTo_ + name).c_str());
    }

    std::wstring sendTo_;
    std::wstring windows_;
};

TEST_F(ItemShellToolsTest, SendToTakesProgramsOnlyAndExplorerSelectsTheQuotedFile) {
    StartOnList();

    // 发送到菜单: one folder item is refused with a message.
    SelectOnly({kFolder});
    Command(IDM_TO_SENDTO);
    MessageBoxSeen seen = Told();
    EXPECT_TRUE(seen.Says(L"无法讲该Lunquo项目添加到发送文件夹内."));
    EXPECT_FALSE(std::filesystem::exists(sendTo_ + L"资料.lnk"));

    // Of several rows, the program gets its shortcut and the others pass quietly.
    SelectOnly({kProgram, kWeb, kFolder});
    Command(IDM_TO_SENDTO);
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(sendTo_ + L"程序.lnk"); }));
    TShellLink link;
    TWqLink().ReadShellLink(sendTo_ + L"程序.lnk", link);
    EXPECT_EQ(link.Path, tool_);
    EXPECT_EQ(link.Arguments, L"/s \"a b\"");
    EXPECT_TRUE(NoDialog());
    EXPECT_FALSE(std::filesystem::exists(sendTo_ + L"资料.lnk"));
    EXPECT_FALSE(std::filesystem::exists(sendTo_ + L"网站.lnk"));

    // 打开所在目录 on several rows: the refusal.
    Command(IDM_OPEN_LNK_DIR);
    seen = Told();
    EXPECT_TRUE(seen.Says(L"不支持多谢操作."));

    // On a folder nothing starts; on the program, Explorer with the file
    // selected, quoted whole although it holds a blank and a comma.
    SelectOnly({kFolder});
    Command(IDM_OPEN_LNK_DIR);
    SelectOnly({kProgram});
    Command(IDM_OPEN_LNK_DIR);
    const std::wstring record = Path(L"recorder_started.txt");
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(record); }));
    std::wstring commandLine;
    ASSERT_TRUE(WaitFor([&] {
        commandLine = Utf16LeToWide(GetFile(record));
        return !commandLine.empty();
    }));
    const std::wstring parameters = L"/n,/select,\"" + tool_ + L"\"";
    EXPECT_TRUE(commandLine.ends_with(L" " + parameters)) << WideToUtf8(commandLine);
    EXPECT_NE(commandLine.find(Path(L"视窗\\explorer.exe")), std::wstring::npos)
        << WideToUtf8(commandLine);
}

TEST_F(ItemToolsTest, IconsAreTakenFromProgramsAndLibrariesIntoTheChosenFolder) {
    const std::wstring target = Path(L"图标");
    std::filesystem::create_directories(target);
    StartOnList();
    // Icon files named after the program they came from.
    auto icons = [&] {
        size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(target))
            count += entry.path().filename().wstring().starts_with(L"工具 1,2_") &&
                     entry.path().extension() == L".ico";
        return count;
    };

    // One row that is no program: refused before any folder is asked for.
    SelectOnly({kWeb});
    Command(IDM_GET_ICONS);
    MessageBoxSeen seen = Told();
    EXPECT_TRUE(seen.Says(L"您选择的不是一个EXE文件或者DLL文件."));
    EXPECT_EQ(seen.caption, L"错误");
    EXPECT_TRUE(NoDialog());

    // Three rows, none a program or library: asked only after the folder.
    SelectOnly({kWeb, kFolder, kText});
    Command(IDM_GET_ICONS);
    ASSERT_TRUE(ChooseFolder(target));
    seen = Told();
    EXPECT_TRUE(seen.Says(L"您选择的都不是EXE文件或者DLL文件.")) << seen.caption;
    EXPECT_EQ(seen.caption, L"错误");

    // A library without icons: none, and said so.
    SelectOnly({kLibrary});
    Command(IDM_GET_ICONS);
    ASSERT_TRUE(ChooseFolder(target));
    seen = Told();
    EXPECT_TRUE(seen.Says(L"共提取图标 → 0 个."));
    EXPECT_EQ(seen.caption, L"信息");
    EXPECT_TRUE(std::filesystem::is_empty(target));

    // A program with the library and a folder: the program's icons are there.
    SelectOnly({kProgram, kFolder, kLibrary});
    Command(IDM_GET_ICONS);
    ASSERT_TRUE(ChooseFolder(target));
    seen = Told();
    ASSERT_GT(icons(), 0u);
    EXPECT_TRUE(seen.Says(L"共提取图标 → " + std::to_wstring(icons()) + L" 个."))
        << (seen.texts.empty() ? "" : WideToUtf8(seen.texts.back()));
}

class ProgramInfoTest : public ItemToolsTest {
  protected:
    // The question about a file, with its buttons.
    MessageBoxSeen Question() const {
        MessageBoxSeen seen = WaitForMessageBox(program_->Id());
        if (seen.box) {
            EXPECT_NE(GetDlgItem(seen.box, IDYES), nullptr);
            EXPECT_NE(GetDlgItem(seen.box, IDOK), nullptr);
        }
        return seen;
    }
};

TEST_F(ProgramInfoTest, TheReportIsShownAndSavedAsUtf8WithItsLinesExactly) {
    StartOnList();
    const std::wstring report =
        L"公司名称 → 测试工作室\r\n文件说明 → 信息测试程序\r\n文件版本 → 3.1.0.27\r\n"
        L"内部名称 → info_probe\r\n版权所有 → 版权所有 (C) 测试工作室\r\n商标 → \r\n"
        L"原始文件名 → info_probe.exe\r\n产品名称 → 信息探针\r\n产品版本 → 3.1\r\n"
        L"文件大小 → " +
        SizeText(std::filesystem::file_size(info_)) + L"\r\n\r\n文件名: 信息.exe 的信息 \r\n\r\n";

    SelectOnly({kInfo});
    Command(IDM_FILE_INFO);
    MessageBoxSeen seen = Question();
    ASSERT_NE(seen.box, nullptr);
    EXPECT_TRUE(seen.Says(report + L"选择是保存 → 信息.exe 的信息."))
        << (seen.texts.empty() ? "no text" : WideToUtf8(seen.texts.front()));
    ASSERT_TRUE(Answer(seen, IDYES));
    ASSERT_TRUE(ChooseFile(program_->Id(), Path(L"报告.txt")));
    // The file appears before its bytes are written: wait for the bytes.
    const std::string saved = "\xEF\xBB\xBF" + WideToUtf8(report + L"\r\n");
    WaitFor([&] { return GetFile(Path(L"报告.txt")) == saved; });
    EXPECT_EQ(GetFile(Path(L"报告.txt")), saved);

    // OK: no save dialog.
    Command(IDM_FILE_INFO);
    seen = Question();
    ASSERT_TRUE(Answer(seen, IDOK));
    EXPECT_TRUE(NoDialog());

    // A file without version information right after: its own empty values.
    SelectOnly({kText});
    Command(IDM_FILE_INFO);
    seen = Question();
    const std::wstring empty = FileInfoReport({}, L"", L"说明.txt");
    EXPECT_TRUE(seen.Says(SaveReportQuestion(empty, L"说明.txt")))
        << (seen.texts.empty() ? "no text" : WideToUtf8(seen.texts.front()));
    Answer(seen, IDOK);

    // A target that is no file.
    SelectOnly({kMissing});
    Command(IDM_FILE_INFO);
    seen = Told();
    EXPECT_TRUE(seen.Says(L"这不是一个WIN32应用程序."));
}

TEST_F(ProgramInfoTest, AReportThatCannotBeWrittenIsToldAndNothingElseHappens) {
    StartOnList();
    // Held open without sharing by the test, as another program may hold it.
    PutFile(Path(L"占用.txt"), "old");
    HANDLE held = CreateFileW(Path(L"占用.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    SelectOnly({kInfo});
    Command(IDM_FILE_INFO);
    MessageBoxSeen seen = Question();
    ASSERT_TRUE(Answer(seen, IDYES));
    ASSERT_TRUE(ChooseFile(program_->Id(), Path(L"占用.txt")));
    seen = Told();
    CloseHandle(held);
    EXPECT_TRUE(seen.Says(L"程序信息无法保存到 " + Path(L"占用.txt") + L": 文件正被其他程序使用."))
        << (seen.texts.empty() ? "no text" : WideToUtf8(seen.texts.back()));
    EXPECT_EQ(seen.caption, L"错误");
    EXPECT_EQ(GetFile(Path(L"占用.txt")), "old");
    EXPECT_TRUE(program_->Running());
}

}  // namespace
}  // namespace wq
