// 备份配置文件 and 加载配置文件 end to end: the real program backs its store up
// through its save dialog, restores through its open dialog, tells how it
// went, and rebuilds its side bar; a hostile archive changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/zip/zip_archive.h"
#include "main_window_fixture.h"
#include "platform/backup_files.h"
#include "settings_driver.h"

namespace wq {
namespace {

using Names = std::vector<std::wstring>;

// Each test starts from a store with one bar, 工作, whose list 常用 holds two items, 记事本 and 计算器.
// Opening the side bar's first entry therefore shows two rows, and a restored store can be told
// apart by its row names.
class BackupTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Lists.ini names the bar, its list file 工作_List.ini, and the bar's list 常用. The list file
        // then gives 常用 its two targets.
        PutIni(L"TextFile\\Lists.ini",
               L"[BarList]\r\n工作=工作_List.ini\r\n[工作]\r\n常用=常用\r\n");
        PutIni(L"TextFile\\工作_List.ini",
               L"[常用]\r\n记事本=C:\\windows\\notepad.exe\r\n计算器=C:\\windows\\calc.exe\r\n");
    }

    // Gives the command, answers its file dialog, and returns the texts of the
    // message box that follows, which it closes.
    std::vector<std::wstring> Run(UINT command, const std::wstring& file) {
        Command(command);
        EXPECT_TRUE(ChooseFile(program_->Id(), file));
        MessageBoxSeen box = WaitForMessageBox(program_->Id());
        EXPECT_NE(box.box, nullptr);
        EXPECT_TRUE(Answer(box, IDOK));
        return box.texts;
    }

    // Reads an archive from disk and maps each entry's name to its bytes. A failed read is
    // recorded as a test failure but does not stop the test. If two entries share a name, the
    // later one overwrites the earlier one in the map.
    std::map<std::wstring, std::string> Entries(const std::wstring& archive) const {
        zip::ReadResult read = zip::Read(GetFile(archive), DecodeArchiveName);
        EXPECT_TRUE(read.Ok());
        std::map<std::wstring, std::string> entries;
        for (zip::Entry& entry : read.entries) entries[entry.name] = entry.data;
        return entries;
    }

    // A message box is seen as a list of texts, so the checks look for a match in any of them
    // rather than at a fixed position.
    static bool AnyStartsWith(const std::vector<std::wstring>& texts, const std::wstring& start) {
        for (const std::wstring& text : texts)
            if (text.starts_with(start)) return true;
        return false;
    }
    static bool AnyHolds(const std::vector<std::wstring>& texts, const std::wstring& part) {
        for (const std::wstring& text : texts)
            if (text.find(part) != std::wstring::npos) return true;
        return false;
    }
    // Joins the texts as UTF-8 for failure messages, each followed by "|". For example, {"a", "b"}
    // gives "a|b|".
    static std::string Shown(const std::vector<std::wstring>& texts) {
        std::string shown;
        for (const std::wstring& text : texts) shown += WideToUtf8(text) + "|";
        return shown;
    }
};

TEST_F(BackupTest, BackupThenRestoreThroughTheMenuRebuildsTheSideBar) {
    // The three files are read before the program starts, so the final restore can be compared
    // with them byte for byte, Config.ini included.
    const std::string config = GetFile(Path(L"TextFile\\Config.ini"));
    const std::string lists = GetFile(Path(L"TextFile\\Lists.ini"));
    const std::string work = GetFile(Path(L"TextFile\\工作_List.ini"));
    ASSERT_TRUE(Start());
    OpenFromSideBar(0);
    ASSERT_TRUE(WaitForRows(2));

    // A name typed without extension gets the backup's.
    const std::wstring archive = root_ + L"\\备份.wqibu";
    std::vector<std::wstring> said = Run(IDM_BACKUP_INI, root_ + L"\\备份");
    EXPECT_NE(std::find(said.begin(), said.end(), L"配置已备份到 " + archive + L"。"), said.end())
        << Shown(said);
    std::map<std::wstring, std::string> entries = Entries(archive);
    // The archive holds exactly two entries, Lists.ini and the bar's list file. Config.ini is not
    // one of them.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[L"Lists.ini"], lists);
    EXPECT_EQ(entries[L"工作_List.ini"], work);

    // Another store, as another computer would have it.
    const std::string otherLists =
        "\xFF\xFE" + WideToUtf16Le(L"[BarList]\r\n其他=其他_List.ini\r\n[其他]\r\n杂项=杂项\r\n");
    const std::string otherItems =
        "\xFF\xFE" + WideToUtf16Le(L"[杂项]\r\n画图=C:\\windows\\mspaint.exe\r\n");
    const std::wstring other = root_ + L"\\其他.wqibu";
    PutFile(other,
            zip::Write({{L"Lists.ini", otherLists, {}}, {L"其他_List.ini", otherItems, {}}}));
    said = Run(IDM_LOAD_INI, other);
    EXPECT_TRUE(AnyStartsWith(said, L"配置已从 " + other + L" 加载。")) << Shown(said);
    // The store in use before the restore is expected to be kept inside TextFile under this fixed
    // name. The report must name it, and its Lists.ini must be the one replaced.
    const std::wstring kept = Path(L"TextFile\\恢复前备份.wqibu");
    EXPECT_TRUE(AnyHolds(said, kept)) << Shown(said);
    // Right after a restore no list is shown. Rows come back only once a side bar entry is opened
    // again.
    EXPECT_EQ(RowCount(), 0);
    EXPECT_EQ(GetFile(Path(L"TextFile\\Lists.ini")), otherLists);
    EXPECT_EQ(Entries(kept)[L"Lists.ini"], lists);
    OpenFromSideBar(0);
    ASSERT_TRUE(WaitForRows(1));
    EXPECT_EQ(RowNames(), Names{L"画图"});

    // Back to the first store from the backup.
    Run(IDM_LOAD_INI, archive);
    EXPECT_EQ(RowCount(), 0);
    EXPECT_EQ(GetFile(Path(L"TextFile\\Lists.ini")), lists);
    EXPECT_EQ(GetFile(Path(L"TextFile\\工作_List.ini")), work);
    // Config.ini is unchanged after going through two restores, because neither archive carries
    // it.
    EXPECT_EQ(GetFile(Path(L"TextFile\\Config.ini")), config);
    OpenFromSideBar(0);
    ASSERT_TRUE(WaitForRows(2));
    EXPECT_EQ(RowNames(), (Names{L"记事本", L"计算器"}));
    Exit();
}

TEST_F(BackupTest, AnArchiveReachingOutsideTheStoreChangesNothing) {
    const std::string lists = GetFile(Path(L"TextFile\\Lists.ini"));
    ASSERT_TRUE(Start());
    OpenFromSideBar(0);
    ASSERT_TRUE(WaitForRows(2));

    const std::wstring hostile = root_ + L"\\坏.wqibu";
    // The second entry's name climbs out of TextFile with "..\\". The archive must be refused as a
    // whole, so even the harmless Lists.ini entry is not written.
    PutFile(hostile, zip::Write({{L"Lists.ini", "[BarList]\r\n", {}}, {L"..\\evil.ini", "x", {}}}));
    std::vector<std::wstring> said = Run(IDM_LOAD_INI, hostile);
    EXPECT_TRUE(AnyStartsWith(said, L"加载失败, 配置没有改变: 备份文件中有不安全的文件名"))
        << Shown(said);
    EXPECT_EQ(GetFile(Path(L"TextFile\\Lists.ini")), lists);
    // "..\\evil.ini" unpacked into TextFile would land at this path. The refusal also comes before
    // the pre-restore backup is made, which is why that file must not exist either.
    EXPECT_FALSE(std::filesystem::exists(Path(L"evil.ini")));
    EXPECT_FALSE(std::filesystem::exists(Path(L"TextFile\\恢复前备份.wqibu")));
    EXPECT_EQ(RowCount(), 2);  // the shown list stays
    Exit();
}

// A long restore leaves the window answering but taking no input; 退出 given
// meanwhile waits until the user has read how the restore went.
TEST_F(BackupTest, TheWindowAnswersDuringARestoreAndExitWaitsForItsReport) {
    // 300000 items make the list file large enough that the restore is still running when the test
    // sends its next messages. The check that no dialog is visible yet guards this.
    std::wstring items = L"[大]\r\n";
    for (int i = 0; i < 300000; ++i)
        items += L"项" + std::to_wstring(i) + L"=C:\\apps\\app" + std::to_wstring(i) + L".exe\r\n";
    const std::wstring big = root_ + L"\\大.wqibu";
    PutFile(big,
            zip::Write(
                {{L"Lists.ini",
                  "\xFF\xFE" + WideToUtf16Le(L"[BarList]\r\n大=大_List.ini\r\n[大]\r\n大=大\r\n"),
                  {}},
                 {L"大_List.ini", "\xFF\xFE" + WideToUtf16Le(items), {}}}));
    ASSERT_TRUE(Start());

    Command(IDM_LOAD_INI);
    ASSERT_TRUE(ChooseFile(program_->Id(), big));
    DWORD_PTR ignored;
    // The main window's thread must answer WM_NULL within 100 ms while the restore runs.
    EXPECT_TRUE(SendMessageTimeoutW(main_, WM_NULL, 0, 0, SMTO_NORMAL, 100, &ignored));
    // With a zero wait this looks only once. No visible dialog means the report has not appeared
    // yet, so the restore is still in progress.
    ASSERT_EQ(WaitForVisibleWindow(L"#32770", program_->Id(), 0), nullptr)
        << "the restore ended before the test could give its command";
    EXPECT_FALSE(IsWindowEnabled(main_));
    // 退出 is given while the restore runs. The program must still show the report, keep running
    // until it is answered, and then exit with code 0.
    Command(IDM_EXIT);

    MessageBoxSeen box = WaitForMessageBox(program_->Id());
    EXPECT_TRUE(AnyStartsWith(box.texts, L"配置已从 " + big + L" 加载。")) << Shown(box.texts);
    EXPECT_TRUE(program_->Running());
    ASSERT_TRUE(Answer(box, IDOK));
    EXPECT_EQ(program_->WaitForExit(), 0u);
}

}  // namespace
}  // namespace wq
