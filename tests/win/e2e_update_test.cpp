// End to end: the version check on page 9 of the add and edit dialog, opened
// by 检查更新, against the tests' loopback server standing in for the
// maker's: what it sends, each kind of reply in the fields, the button and
// the caption, the address the button opens (a recorder in the browser's
// place), no server, and a server that never answers.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "add_form_driver.h"
#include "browser_recorder.h"
#include "main_window_fixture.h"
#include "server/loopback_server.h"
#include "ui/add_form/update_post_page_ids.h"

namespace wq {
namespace {

using test::LoopbackServer;
using test::ServerReply;

constexpr int kUpdatePage = 9;
constexpr char kCheckPath[] = "/uploads/ZR/ZRCHECK.asp";
constexpr wchar_t kChecking[] = L"检查更新中...";
constexpr wchar_t kFailed[] = L"更新出错";
constexpr DWORD kNothingMs = 1500;
// The client's time-out for each step, and room for Wine.
constexpr DWORD kServerTimeOutMs = 15000 + 10000;

ServerReply Reply(std::string body, int status = 200) {
    ServerReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

class UpdateCheckTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(server_.Start());
    }
    void StartWith(const std::wstring& config) {
        PutIni(L"TextFile\\Config.ini", L"[ZRFORM]\r\nMonitoring=0\r\n" + config);
        ASSERT_NE(Start(), nullptr);
    }
    void StartWithServer() { StartWith(L"WebServer=" + server_.BaseUrl() + L"/\r\n"); }

    // The check has asked a server that never answers.
    void OpenWithASilentServer() {
        ServerReply silent;
        silent.behaviour = ServerReply::Behaviour::NeverAnswer;
        server_.SetRoute(kCheckPath, silent);
        StartWithServer();
        Open();
        ASSERT_TRUE(WaitFor([&] { return server_.Requests().size() == 1; }));
    }

    void Open() {
        Command(IDM_CHECK_UPDATE);
        form_ = WaitForAddForm(program_->Id());
        ASSERT_NE(form_, nullptr);
        page_ = AddFormPage(form_, kUpdatePage);
        ASSERT_TRUE(IsWindowVisible(page_));
    }
    // Once the server has had `requests` checks: the caption when it says
    // `expected`, or after a while when the check is to stay "under way".
    std::wstring CaptionAfter(size_t requests, const std::wstring& expected) const {
        EXPECT_TRUE(WaitFor([&] { return server_.Requests().size() >= requests; }));
        if (expected == kChecking)
            Sleep(kNothingMs);
        else
            WaitFor([&] { return TextOf(form_) == expected; });
        return TextOf(form_);
    }
    std::wstring Field(int id) const { return TextOf(GetDlgItem(page_, id)); }
    bool OpenEnabled() const { return IsWindowEnabled(GetDlgItem(page_, IDC_BUTTON_OPEN_NEW)); }
    // The open button's hint, as the program's tooltip holds it.
    std::wstring OpenHint() const {
        constexpr size_t kChars = 512;
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = page_;
        tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(page_, IDC_BUTTON_OPEN_NEW));
        for (HWND tips : TopLevelWindows(TOOLTIPS_CLASSW, program_->Id())) {
            RemoteBuffer buffer(program_->Handle(), sizeof(tool) + kChars * sizeof(wchar_t));
            tool.lpszText = reinterpret_cast<wchar_t*>(buffer.Address() + sizeof(tool));
            buffer.Write(0, &tool, sizeof(tool));
            SendMessageW(tips, TTM_GETTEXTW, kChars, reinterpret_cast<LPARAM>(buffer.Address()));
            wchar_t text[kChars] = {};
            buffer.Read(sizeof(tool), text, sizeof(text) - sizeof(wchar_t));
            if (text[0]) return text;
        }
        return {};
    }

    LoopbackServer server_;
    HWND form_ = nullptr;
    HWND page_ = nullptr;
};

// One program, one check per opening; each case follows the one before it,
// so an update followed by "OK" disables the button again.
TEST_F(UpdateCheckTest, EachReplyShowsInTheFieldsTheButtonAndTheCaption) {
    struct Case {
        const char* what;
        ServerReply reply;
        const wchar_t* newVersion;
        const wchar_t* caption;
        bool canOpen;
    } cases[] = {
        {"up to date", Reply("OK"), L"1.0.037", L"您无需更新", false},
        {"update", Reply("<1.0.040>[https://x.example/new.zip]\r\n"), L"1.0.040", L"有更新", true},
        {"up to date after an update", Reply("OK\r\n<1.0.041>[https://x.example/new.zip]"),
         L"1.0.037", L"您无需更新", false},
        {"a script for an address", Reply("<1.0.041>[javascript:alert(1)]"), L"1.0.041", L"有更新",
         false},
        {"lower case ok", Reply("ok"), L"", kChecking, false},
        {"garbage", Reply("Service Unavailable"), L"", kChecking, false},
        {"error status", Reply("OK", 500), L"", kFailed, false},
        {"empty reply", Reply(""), L"", kFailed, false},
    };
    StartWithServer();
    size_t requests = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_.SetRoute(kCheckPath, c.reply);
        Open();
        EXPECT_EQ(CaptionAfter(++requests, c.caption), c.caption);
        EXPECT_EQ(Field(IDC_EDIT_SHOW_V), L"1.0.037");
        EXPECT_EQ(Field(IDC_EDIT_NEW_V), c.newVersion);
        EXPECT_EQ(OpenEnabled(), c.canOpen);
        ASSERT_TRUE(CloseAddForm(form_));
    }

    std::vector<test::ServerRequest> seen = server_.Requests();
    ASSERT_EQ(seen.size(), requests);
    for (const test::ServerRequest& request : seen) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, kCheckPath);
        EXPECT_EQ(request.body, "V=1.0.037");
        bool formType = false;
        for (const auto& [name, value] : request.headers)
            formType |= EqualsNoCase(Utf8ToWide(name), L"Content-Type") &&
                        value == "application/x-www-form-urlencoded";
        EXPECT_TRUE(formType);
    }
    Exit();
}

TEST_F(UpdateCheckTest, TheButtonOpensAWebAddressAndNothingElse) {
    BrowserRecorder browser(Path(L""));
    ASSERT_TRUE(browser.Install());
    StartWithServer();
    server_.SetRoute(kCheckPath, Reply("<1.0.040>[https://x.example/new.zip]"));
    Open();
    ASSERT_EQ(CaptionAfter(1, L"有更新"), L"有更新");
    EXPECT_EQ(OpenHint(), L"https://x.example/new.zip");
    ClickButton(GetDlgItem(page_, IDC_BUTTON_OPEN_NEW));
    ASSERT_TRUE(WaitFor([&] { return browser.Started(); }));
    EXPECT_NE(browser.Recorded().find(L"https://x.example/new.zip"), std::wstring::npos)
        << WideToUtf8(browser.Recorded());
    ASSERT_TRUE(CloseAddForm(form_));

    // A click that reaches the disabled button all the same opens nothing.
    browser.Forget();
    server_.SetRoute(kCheckPath, Reply("<1.0.041>[file:///C:/windows/notepad.exe]"));
    Open();
    ASSERT_EQ(CaptionAfter(2, L"有更新"), L"有更新");
    EXPECT_EQ(OpenHint(), L"");
    ClickButton(GetDlgItem(page_, IDC_BUTTON_OPEN_NEW));
    Sleep(kNothingMs);
    EXPECT_FALSE(browser.Started());
    Exit();
}

// The page has the size of its row whatever the outcome.
TEST_F(UpdateCheckTest, WithoutAnAllowedServerTheCheckFailsWithoutAsking) {
    for (const wchar_t* config : {L"", L"WebServer=http://wq.example\r\n"}) {
        SCOPED_TRACE(WideToUtf8(config));
        StartWith(config);
        Open();
        RECT rect = WindowRect(form_);
        EXPECT_EQ(rect.right - rect.left, 400);
        EXPECT_EQ(rect.bottom - rect.top, 52);
        EXPECT_FALSE(IsWindowEnabled(main_)) << "modal";
        EXPECT_TRUE(WaitFor([&] { return TextOf(form_) == kFailed; }));
        EXPECT_EQ(Field(IDC_EDIT_SHOW_V), L"1.0.037");
        EXPECT_EQ(Field(IDC_EDIT_NEW_V), L"");
        EXPECT_FALSE(OpenEnabled());
        EXPECT_EQ(WaitForMessageBox(program_->Id(), kNothingMs).box, nullptr);
        Exit();
    }
    EXPECT_TRUE(server_.Requests().empty());
}

// The dialog answers meanwhile, a second opening starts no second request,
// and the client's time-out ends the check.
TEST_F(UpdateCheckTest, AServerThatNeverAnswersEndsInAnErrorAfterTheTimeOut) {
    ASSERT_NO_FATAL_FAILURE(OpenWithASilentServer());
    DWORD_PTR ignored;
    EXPECT_NE(SendMessageTimeoutW(form_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &ignored), 0);
    EXPECT_EQ(TextOf(form_), kChecking);
    ASSERT_TRUE(CloseAddForm(form_));
    Open();
    EXPECT_EQ(TextOf(form_), kChecking);
    Sleep(kNothingMs);
    EXPECT_EQ(server_.Requests().size(), 1u);
    EXPECT_TRUE(WaitFor([&] { return TextOf(form_) == kFailed; }, kServerTimeOutMs));
    EXPECT_FALSE(OpenEnabled());
    Exit();
}

TEST_F(UpdateCheckTest, TheProgramEndsWhileACheckWaitsForTheServer) {
    ASSERT_NO_FATAL_FAILURE(OpenWithASilentServer());
    ASSERT_TRUE(CloseAddForm(form_));
    const DWORD started = GetTickCount();
    Exit();
    EXPECT_LT(GetTickCount() - started, 10000u);
}

}  // namespace
}  // namespace wq
