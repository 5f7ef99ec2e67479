// End to end: a buoy module offered by the news, from the news window's text
// link through the download window to the switch, against the tests'
// loopback server serving a stand-in module; with the digest the news gives
// and with another one.
#include <gtest/gtest.h>

#include "../core/news_markup.h"
#include "add_form_driver.h"
#include "core/text/base64.h"
#include "main_window_fixture.h"
#include "platform/file_digest.h"
#include "server/loopback_server.h"

namespace wq {
namespace {

// A point on the news window's text in 96-DPI units. It is scaled by the main window's DPI before
// the click, e.g. at 192 DPI it becomes 390,176.
constexpr POINT kNewsText{195, 88};
constexpr char kNewsPath[] = "/uploads/ZR/ZRXML.txt";
// The news text links to this path on the loopback server. The route serves the module file's
// exact bytes.
constexpr char kModulePath[] = "/uploads/ZR/FW/Fish.dll";

// A news entry whose text links the module, with its digest as the seventh node.
std::string News(const std::wstring& link, const std::wstring& digest) {
    // The picture is a base64 BMP. The picture link is left empty, and the text link carries the
    // module's address, so a click on the text is what starts the download.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<news>\n <item>\n  <pic>" +
           EncodeBase64(test::MakeBmp(88, 114)) +
           "</pic>\n  <title>新浮标</title>\n  <text>一条小鱼.</text>\n  <plink></plink>\n"
           "  <tlink>" +
           WideToUtf8(link) + "</tlink>\n  <ver>10037</ver>\n  <sha>" + WideToUtf8(digest) +
           "</sha>\n </item>\n</news>\n";
}

class BuoyDownloadTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(server_.Start());
        std::filesystem::create_directories(Path(L"FWDLL"));
        // The served bytes are kept so the downloaded file can be compared with them.
        module_ = GetFile(BuildPath(WQ_FAKE_BUOY_DLL));
        ASSERT_FALSE(module_.empty());
        // A missing digest becomes an empty string, which then fails the check for 64 hex
        // characters.
        digest_ = FileSha256Hex(BuildPath(WQ_FAKE_BUOY_DLL)).value_or(L"");
        ASSERT_EQ(digest_.size(), 64u);
        test::ServerReply module;
        module.body = module_;
        server_.SetRoute(kModulePath, module);
    }
    // The news with the module's link at once, its window shown, its text clicked.
    void StartAndClickTheNews(const std::wstring& digest) {
        server_.SetRoute(kNewsPath,
                         {200, News(server_.BaseUrl() + L"/uploads/ZR/FW/Fish.dll", digest)});
        // NewsDelay=0 makes the news appear at once, and WebServer points the program at the
        // loopback server for both the news and the module.
        PutIni(L"TextFile\\Config.ini", L"[ZRFORM]\r\nMonitoring=0\r\nNewsDelay=0\r\nWebServer=" +
                                            server_.BaseUrl() + L"\r\n");
        ASSERT_NE(Start(), nullptr);
        HWND news = WaitForVisibleWindow(L"TWindowInfo", program_->Id());
        ASSERT_NE(news, nullptr);
        const int dpi = static_cast<int>(GetDpiForWindow(main_));
        LPARAM at = MAKELPARAM(MulDiv(kNewsText.x, dpi, 96), MulDiv(kNewsText.y, dpi, 96));
        // A posted button-down and button-up pair acts as a click on the text without moving the
        // real mouse.
        PostMessageW(news, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(news, WM_LBUTTONUP, 0, at);
        download_ = WaitForVisibleWindow(L"TFWDOWNFORM", program_->Id());
        ASSERT_NE(download_, nullptr);
    }
    std::wstring StoredModule() const {
        // The module path the program saved after switching. An empty string means no module has
        // been chosen.
        return TMyIni(Path(L"TextFile\\Config.ini")).ReadString(L"ZRFORM", L"BuoyDllPath", L"");
    }
    // The buoy counts as shown once the program has any TZR_BuoyForm window, visible or not.
    bool BuoyShown() const { return !TopLevelWindows(L"TZR_BuoyForm", program_->Id()).empty(); }

    test::LoopbackServer server_;
    std::string module_;
    std::wstring digest_;
    HWND download_ = nullptr;
};

TEST_F(BuoyDownloadTest, TheNewsModuleWithItsDigestIsFetchedAndSwitchedTo) {
    StartAndClickTheNews(digest_);
    MessageBoxSeen question = WaitForMessageBox(program_->Id());
    ASSERT_NE(question.box, nullptr);
    EXPECT_EQ(question.caption, L"信息");
    EXPECT_TRUE(question.Says(L"是否马上使用 →  Fish.dll 浮标文件？"));
    // The question is owned by the download window, not by the main window.
    EXPECT_EQ(GetWindow(question.box, GW_OWNER), download_);
    EXPECT_EQ(TextOf(download_), L"正在下载浮标 → Fish.dll");
    ASSERT_TRUE(Answer(question, IDYES));

    const std::wstring path = Path(L"FWDLL\\Fish.dll");
    EXPECT_TRUE(WaitFor([&] { return BuoyShown(); }));
    EXPECT_TRUE(WaitFor([&] { return StoredModule() == path; }));
    EXPECT_EQ(GetFile(path), module_);
    // After the switch, no file with ".part" appended is left beside the module.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path + L".part")));
    // Ten seconds after the switch the window goes.
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(download_); }));
    Exit();
}

TEST_F(BuoyDownloadTest, AnotherDigestKeepsTheFileAndLoadsNothing) {
    std::wstring other = digest_;
    // Swaps the sixth hex digit between 'a' and another valid digit. The digest keeps its form and
    // length but no longer matches the file.
    other[5] = other[5] == L'a' ? L'b' : L'a';
    StartAndClickTheNews(other);
    MessageBoxSeen question = WaitForMessageBox(program_->Id());
    ASSERT_NE(question.box, nullptr);
    ASSERT_TRUE(Answer(question, IDYES));
    MessageBoxSeen told = WaitForMessageBox(program_->Id());
    ASSERT_NE(told.box, nullptr);
    EXPECT_EQ(told.caption, L"警告");
    ASSERT_TRUE(Answer(told, IDOK));
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(download_); }));
    // The refused file stays in FWDLL with the served bytes. Only the switch is withheld: no buoy
    // appears and BuoyDllPath stays unset.
    EXPECT_EQ(GetFile(Path(L"FWDLL\\Fish.dll")), module_);
    EXPECT_FALSE(BuoyShown());
    EXPECT_EQ(StoredModule(), L"");
    Exit();
}

}  // namespace
}  // namespace wq
