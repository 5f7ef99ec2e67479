// End to end: the maker's news, fetched from the tests' loopback server once
// after start (the delay set to nothing), shown in the news window or, for
// files it cannot show, not at all; the update offer, the links of the
// picture and the text (a recorder stands in for the browser), and a text
// link to a buoy module, which opens the download window.
#include <gtest/gtest.h>

#include "browser_recorder.h"
#include "core/text/base64.h"
#include "main_window_fixture.h"
#include "platform/process.h"
#include "server/loopback_server.h"
#include "../core/news_markup.h"

namespace wq {
namespace {

// Size of the news window at 96 DPI; Scaled converts it to the window's DPI before comparing, so
// at 144 DPI 296 becomes 444.
constexpr SIZE kWindow{296, 153};
// Click points inside the news window, also at 96 DPI; ClickAt scales them the same way before
// posting them.
constexpr POINT kPicture{50, 87}, kText{195, 88};
// How long a test waits to be sure that a window, a message box or a browser start does not come.
constexpr DWORD kNothingMs = 3000;
// The path the program fetches its news from on the web server; NewsRequests counts GET requests
// for exactly this path.
constexpr char kNewsPath[] = "/uploads/ZR/ZRXML.txt";

// Builds a news file with one item whose version and text link vary per test; the picture defaults
// to the Base64 of a bitmap from MakeBmp, and a test can pass broken text in its place.
std::string News(const std::string& version, const std::string& textLink,
                 const std::string& picture = EncodeBase64(test::MakeBmp(88, 114))) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<news>\n <item>\n  <pic>" + picture +
           "</pic>\n  <title>今日新闻</title>\n  <text>新的浮标可以下载了.</text>\n"
           "  <plink>https://wq.example/picture.htm</plink>\n  <tlink>" +
           textLink + "</tlink>\n  <ver>" + version + "</ver>\n </item>\n</news>\n";
}

class NewsTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The server must be running before StartWithNews, because its BaseUrl is written into the
        // configuration.
        ASSERT_TRUE(server_.Start());
    }
    // The program with the news due at once from the loopback server.
    void StartWithNews(std::string file, int status = 200) {
        // The route is set before the start, so the program's first request already gets this body
        // and status.
        server_.SetRoute(kNewsPath, {status, std::move(file)});
        // NewsDelay=0 makes the fetch due at once, and WebServer points the program at the
        // loopback server.
        PutIni(L"TextFile\\Config.ini", L"[ZRFORM]\r\nMonitoring=0\r\nNewsDelay=0\r\nWebServer=" +
                                            server_.BaseUrl() + L"\r\n");
        // The same server answers every run in a test, and its request list spans all of them, so
        // the count is taken first and the wait is for exactly one more.
        size_t before = NewsRequests();
        ASSERT_NE(Start(), nullptr);
        ASSERT_TRUE(WaitFor([&] { return NewsRequests() == before + 1; }));
    }
    size_t NewsRequests() const {
        size_t count = 0;
        for (const test::ServerRequest& request : server_.Requests())
            count += request.method == "GET" && request.path == kNewsPath;
        return count;
    }
    HWND NewsWindow(DWORD timeoutMs = kTimeoutMs) const {
        // Returns a visible window of class TWindowInfo from the program's process, or nullptr
        // once the timeout passes.
        return WaitForVisibleWindow(L"TWindowInfo", program_->Id(), timeoutMs);
    }
    int Scaled(int pixels) const {
        // MulDiv rounds to the nearest integer, so 153 at 120 DPI gives 191.25, which becomes 191.
        return MulDiv(pixels, static_cast<int>(GetDpiForWindow(main_)), 96);
    }
    static void ClickAt(HWND window, POINT at96, int dpi) {
        // MAKELPARAM packs the scaled client coordinates; the down and up messages are posted so
        // the window sees a click without the real mouse moving.
        LPARAM at = MAKELPARAM(MulDiv(at96.x, dpi, 96), MulDiv(at96.y, dpi, 96));
        PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(window, WM_LBUTTONUP, 0, at);
    }
    void Click(HWND window, POINT at96) const {
        ClickAt(window, at96, static_cast<int>(GetDpiForWindow(main_)));
    }
    // The program's own message boxes.
    HWND MessageBoxShown(DWORD timeoutMs = kTimeoutMs) const {
        // #32770 is the window class of standard dialogs, which includes message boxes.
        return WaitForVisibleWindow(L"#32770", program_->Id(), timeoutMs);
    }
    std::wstring ZrInfo() const { return Path(L"TextFile\\ZRINFO.xml"); }

    test::LoopbackServer server_;
};

TEST_F(NewsTest, TheOwnVersionShowsTheNewsInTheCornerAndClosesItAfterTwentySeconds) {
    StartWithNews(News("10037", "https://wq.example/news.htm"));
    HWND news = NewsWindow();
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(TextOf(news), L"今日新闻");
    RECT rect = WindowRect(news);
    EXPECT_EQ(rect.right - rect.left, Scaled(kWindow.cx));
    EXPECT_EQ(rect.bottom - rect.top, Scaled(kWindow.cy));
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The window sits 5 pixels in from the bottom right corner of the work area.
    EXPECT_EQ(rect.right, work.right - 5);
    EXPECT_EQ(rect.bottom, work.bottom - 5);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // A plain rectangle would give SIMPLEREGION, so COMPLEXREGION shows that a shaped region was
    // set.
    EXPECT_EQ(GetWindowRgn(news, region), COMPLEXREGION);  // the rounded corners
    DeleteObject(region);
    // The own version brings no update question, but the fetched file is still stored as
    // ZRINFO.xml.
    EXPECT_EQ(MessageBoxShown(kNothingMs), nullptr);
    EXPECT_TRUE(FileExists(ZrInfo()));

    // The 25-second limit leaves room beyond the twenty seconds named in the test.
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(news); }, 25000));
    // Closing the window does not start a second fetch.
    EXPECT_EQ(NewsRequests(), 1u);  // once per run
    Exit();
}

TEST_F(NewsTest, ANewerVersionAsksAtOnceAndTheWindowStays) {
    BrowserRecorder browser(Path(L""));
    ASSERT_TRUE(browser.Install());
    // The blanks around the version must not stop it from counting as newer.
    StartWithNews(News(" 10038 ", "https://wq.example/Wq-Lunquo-1.0.038.zip"));
    HWND news = NewsWindow();
    ASSERT_NE(news, nullptr);
    HWND question = MessageBoxShown();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(TextOf(question), L"Wq-Lunquo更新提示");
    EXPECT_EQ(GetWindow(question, GW_OWNER), main_);
    // Posting IDYES answers the box as its Yes button would, which hands the text link to the
    // browser.
    PostMessageW(question, WM_COMMAND, IDYES, 0);
    ASSERT_TRUE(WaitFor([&] { return browser.Started(); }));
    EXPECT_NE(browser.Recorded().find(L"https://wq.example/Wq-Lunquo-1.0.038.zip"),
              std::wstring::npos);
    Sleep(21000);  // past the close timer, which the offer stopped
    EXPECT_TRUE(IsWindowVisible(news));
    PostMessageW(news, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(news); }));
    Exit();
}

TEST_F(NewsTest, TheTextAndThePictureOpenWebLinksAndTheWindowStays) {
    BrowserRecorder browser(Path(L""));
    ASSERT_TRUE(browser.Install());
    StartWithNews(News("10037", "https://wq.example/news.htm"));
    HWND news = NewsWindow();
    ASSERT_NE(news, nullptr);
    Click(news, kText);
    ASSERT_TRUE(WaitFor([&] { return browser.Started(); }));
    EXPECT_NE(browser.Recorded().find(L"https://wq.example/news.htm"), std::wstring::npos);
    // Clears what the recorder saw, so the next check can only pass on the picture's link.
    browser.Forget();
    Click(news, kPicture);
    ASSERT_TRUE(WaitFor([&] { return browser.Started(); }));
    EXPECT_NE(browser.Recorded().find(L"https://wq.example/picture.htm"), std::wstring::npos);
    EXPECT_TRUE(IsWindowVisible(news));
    Exit();
}

TEST_F(NewsTest, LinksThatAreNoWebAddressesAreNotOpened) {
    BrowserRecorder browser(Path(L""));
    ASSERT_TRUE(browser.Install());
    // A link with a scheme other than a web address; clicking it must start no browser.
    StartWithNews(News("10037", "javascript:alert(1)"));
    HWND news = NewsWindow();
    ASSERT_NE(news, nullptr);
    Click(news, kText);
    Sleep(kNothingMs);
    EXPECT_FALSE(browser.Started());
    EXPECT_TRUE(IsWindowVisible(news));
    Exit();
}

TEST_F(NewsTest, ATextLinkToAModuleOpensTheDownloadWindowInPlaceOfTheNews) {
    // A 2048-byte module is served at the loopback address that the text link points to.
    server_.SetRoute("/uploads/ZR/FW/Ball.dll", {200, std::string(2048, 'x')});
    std::wstring link = server_.BaseUrl() + L"/uploads/ZR/FW/Ball.dll";
    StartWithNews(News("10037", WideToUtf8(link)));
    HWND news = NewsWindow();
    ASSERT_NE(news, nullptr);
    Click(news, kText);
    HWND download = WaitForVisibleWindow(L"TFWDOWNFORM", program_->Id());
    ASSERT_NE(download, nullptr);
    // The news window goes away once the download window has opened.
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(news); }));
    PostMessageW(download, WM_CLOSE, 0, 0);
    Exit();
}

// Files the window cannot show, and replies that are no file: no news
// window, no message, no file left behind.
TEST_F(NewsTest, NothingShowsForFilesItCannotReadOrFailedDownloads) {
    // Each entity a1 to a9 refers ten times to the one before it, so &a9; would expand to 10^9
    // copies of a0's three characters.
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE n [\n<!ENTITY a0 \"lol\">\n";
    for (int level = 1; level < 10; ++level) {
        laughs += "<!ENTITY a" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i) laughs += "&a" + std::to_string(level - 1) + ";";
        laughs += "\">\n";
    }
    laughs += "]>\n<n><i><p>&a9;</p><t/><m/><pl/><tl/><v>10038</v></i></n>";
    struct Case {
        const char* what;
        std::string file;
        int status;
        bool kept;  // the download itself succeeded
    } cases[] = {
        {"picture not Base64", News("10038", "https://wq.example/n", "@@ not base64 @@"), 200,
         true},
        {"malformed", "<news><item><pic>" + News("10038", "x") + "</news>", 200, true},
        {"entity expansion", laughs, 200, true},
        {"error status", News("10038", "https://wq.example/n"), 500, false},
        {"empty body", "", 200, false},
        {"over 1 MB", std::string(1024 * 1024 + 1, ' ') + News("10038", "x"), 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartWithNews(c.file, c.status);
        // Each case waits kNothingMs for a news window and then only 100 ms for a message box.
        EXPECT_EQ(NewsWindow(kNothingMs), nullptr);
        EXPECT_EQ(MessageBoxShown(100), nullptr);
        // ZRINFO.xml is left behind exactly when the download itself succeeded, even if the window
        // could not show the file.
        EXPECT_EQ(FileExists(ZrInfo()), c.kept);
        Exit();
    }
}

TEST_F(NewsTest, NoServerMeansNoRequestAndNoWindow) {
    // The configuration names no WebServer, so the program has no address to fetch news from.
    PutIni(L"TextFile\\Config.ini", L"[ZRFORM]\r\nMonitoring=0\r\nNewsDelay=0\r\n");
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(NewsWindow(kNothingMs), nullptr);
    EXPECT_TRUE(server_.Requests().empty());
    EXPECT_FALSE(FileExists(ZrInfo()));
    Exit();
}

}  // namespace
}  // namespace wq
