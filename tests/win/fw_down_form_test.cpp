// The buoy download window in the test's own process, against the tests'
// loopback server serving a stand-in buoy module: the transfer, the question
// and the switch with a matching digest; a wrong or missing digest; transfers
// that fail or are cut off; names and folders refused; closing the window
// while the transfer runs.
#include "ui/fw_down_form.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "build_path.h"
#include "core/config/config_keys.h"
#include "core/ini/my_ini.h"
#include "core/text/size_text.h"
#include "core/text/unicode.h"
#include "dialog_answerer.h"
#include "platform/file_digest.h"
#include "recording_report.h"
#include "server/loopback_server.h"
#include "temp_program_folder.h"
#include "ui/fw_down_form_ids.h"
#include "window_driver.h"

namespace wq::ui {
namespace {

using test::LoopbackServer;
using test::ServerReply;

// Where the server serves the module; Address builds the matching URL from the server's base
// address.
constexpr char kModulePath[] = "/buoys/Fish.dll";
constexpr DWORD kTimeoutMs = 20000;

// Given to BuoyModule as its message sink; only the text is kept, so a test can check that the
// module reported nothing.
class RecordingMessages final : public MessageSink {
  public:
    void Show(const std::wstring& text, const std::wstring&, UINT) override {
        shown.push_back(text);
    }
    std::vector<std::wstring> shown;
};

// A message box the window showed: what it said, and the button pressed.
struct BoxSeen {
    std::wstring caption;
    std::vector<std::wstring> texts;
    // Substring match against every static text of the box, so a line with more around the part
    // still counts.
    bool Says(std::wstring_view part) const {
        for (const std::wstring& text : texts)
            if (text.find(part) != std::wstring::npos) return true;
        return false;
    }
};

// Answers the boxes the test's thread shows, in order, from a thread of its own.
class BoxAnswers {
  public:
    // Boxes shown by the test's thread are modal there, so another thread must press them while
    // the test pumps messages with PumpUntil. Each round waits for a dialog owned by the creating
    // thread, waits for its caption, records caption and texts before pressing, then waits for the
    // box to go so the next round cannot find it again. If no dialog comes, the remaining buttons
    // are dropped; done_ is set either way.
    explicit BoxAnswers(std::vector<int> buttons)
        : thread_([this, buttons = std::move(buttons), owner = GetCurrentThreadId()] {
              for (int button : buttons) {
                  HWND box = test::WaitForDialog(owner);
                  if (!box) break;
                  WaitFor([&] { return !TextOf(box).empty(); }, 5000);
                  BoxSeen box_seen{TextOf(box), StaticTexts(box)};
                  test::PressButton(box, button);
                  WaitFor([&] { return !IsWindow(box); }, 5000);
                  std::lock_guard lock(mutex_);
                  seen_.push_back(std::move(box_seen));
              }
              done_ = true;
          }) {}
    // Joining waits until the thread has used its buttons or found no more dialogs.
    ~BoxAnswers() { thread_.join(); }
    BoxAnswers(const BoxAnswers&) = delete;
    BoxAnswers& operator=(const BoxAnswers&) = delete;

    bool Done() const { return done_; }
    // A copy under the lock, as the thread may still be appending; Done reads an atomic and needs
    // no lock.
    std::vector<BoxSeen> Seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

  private:
    std::mutex mutex_;
    std::vector<BoxSeen> seen_;
    std::atomic<bool> done_ = false;
    std::thread thread_;
};

// Whether the thread shows a dialog box now.
bool DialogShown() {
    bool shown = false;
    // The first visible window of the dialog class "#32770" sets the flag and returns FALSE to
    // stop the enumeration; the call's own result is not used.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM shown) -> BOOL {
            if (ClassOf(window) != L"#32770" || !IsWindowVisible(window)) return TRUE;
            *reinterpret_cast<bool*>(shown) = true;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return shown;
}

// The thread's messages until `done`, or false after the timeout.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = kTimeoutMs) {
    // The unsigned difference of GetTickCount values stays right when the counter wraps.
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs) return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Sleeps at most 20 ms or until input arrives, so `done` is also checked again when it
        // turns true without any message, as with the answering thread.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
}

class FwDownFormTest : public TempProgramFolder {
  protected:
    void SetUp() override {
        TempProgramFolder::SetUp();
        // The form writes modules to FWDLL; one test removes it to show that nothing is then
        // fetched.
        std::filesystem::create_directories(folder_ + L"FWDLL");
        std::filesystem::create_directories(folder_ + L"TextFile");
        // The expected digest is FileSha256Hex of a copy of the served bytes; the copy is deleted
        // so that BuoyFiles sees only what the form writes, and a failed hash leaves the digest
        // empty.
        module_ = Get(BuildPath(WQ_FAKE_BUOY_DLL));
        ASSERT_FALSE(module_.empty());
        std::wstring copy = Put(L"module.bin", module_);
        digest_ = FileSha256Hex(copy).value_or(L"");
        DeleteFileW(copy.c_str());
        ASSERT_TRUE(server_.Start());
        store_ = std::make_unique<TMyIni>(folder_ + L"TextFile\\Lists.ini");
        config_ = std::make_unique<TMyIni>(folder_ + L"TextFile\\Config.ini");
        buoy_ = std::make_unique<BuoyModule>(folder_, messages_);
        // AppContext holds the store, config, report and buoy made above; form_, declared last, is
        // destroyed before them.
        app_ =
            std::make_unique<AppContext>(AppContext{folder_, *store_, *config_, report_, *buoy_});
    }
    void TearDown() override {
        // The form goes first, so its transfer ends before the server stops; the module is freed
        // only if its window was created.
        form_.reset();
        server_.Stop();
        if (BuoyWindowExists()) buoy_->FreeBuoyModule();
        TempProgramFolder::TearDown();
    }

    void Serve(ServerReply reply) { server_.SetRoute(kModulePath, std::move(reply)); }
    ServerReply Module() const {
        ServerReply reply;
        reply.body = module_;
        reply.contentType = "application/octet-stream";
        return reply;
    }
    std::wstring Address(const std::wstring& name = L"Fish.dll") const {
        return server_.BaseUrl() + L"/buoys/" + name;
    }
    void Show(const std::wstring& address, const std::wstring& digest) {
        form_ = std::make_unique<TFWDOWNFORM>(*app_);
        ASSERT_TRUE(form_->Create());
        form_->SetDownload(address, digest);
        form_->Show();
    }
    // A window that has closed leaves the form with a null handle.
    bool Closed() const { return !form_->Handle(); }
    std::wstring Label(int id) const { return TextOf(GetDlgItem(form_->Handle(), id)); }
    std::vector<std::wstring> BuoyFiles() const {
        std::vector<std::wstring> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_ + L"FWDLL"))
            names.push_back(entry.path().filename().wstring());
        return names;
    }
    // Empty while no module path has been stored in the config.
    std::wstring StoredModule() const { return Read(*config_, config::BuoyDllPath); }

    LoopbackServer server_;
    std::string module_;
    std::wstring digest_;
    RecordingReport report_;
    RecordingMessages messages_;
    std::unique_ptr<TMyIni> store_, config_;
    std::unique_ptr<BuoyModule> buoy_;
    std::unique_ptr<AppContext> app_;
    std::unique_ptr<TFWDOWNFORM> form_;
};

TEST(FileSha256Hex, KnownDigestsAndAMissingFile) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring path =
        std::wstring(temp) + L"wq_digest_" + std::to_wstring(GetCurrentProcessId()) + L".bin";
    struct Case {
        std::string bytes;
        const wchar_t* digest;
    } cases[] = {
        {"", L"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", L"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // More than one read block.
        {std::string(1000000, 'a'),
         L"cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is hashed.
        std::ofstream(std::filesystem::path(path), std::ios::binary) << c.bytes;
        EXPECT_EQ(FileSha256Hex(path), std::wstring(c.digest)) << c.bytes.size();
    }
    DeleteFileW(path.c_str());
    EXPECT_EQ(FileSha256Hex(path), std::nullopt);
}

// The digest in capitals still matches; Yes switches the buoy and stores
// it, and the window goes ten seconds later.
TEST_F(FwDownFormTest, AModuleWithItsDigestIsFetchedAndSwitchedToOnYes) {
    Serve(Module());
    BoxAnswers answers({IDYES});
    // The digest in capitals shows that the comparison ignores the case of its hex letters.
    Show(Address(), AsciiUpper(digest_));
    // Checked before any pumping, so this is the caption from before the transfer has reported
    // anything.
    EXPECT_EQ(TextOf(form_->Handle()), L".......");
    ASSERT_TRUE(PumpUntil([&] { return answers.Done(); }));
    EXPECT_EQ(TextOf(form_->Handle()), L"正在下载浮标 → Fish.dll");
    ASSERT_EQ(answers.Seen().size(), 1u);
    const BoxSeen question = answers.Seen()[0];
    EXPECT_EQ(question.caption, L"信息");
    EXPECT_TRUE(question.Says(L"是否马上使用 →  Fish.dll 浮标文件？"));
    // After a complete transfer, size, downloaded and percent all show the whole module.
    EXPECT_EQ(Label(IDC_LAB_SIZE), SizeText(module_.size()));
    EXPECT_EQ(Label(IDC_LAB_DOWNSIZE), SizeText(module_.size()));
    EXPECT_EQ(Label(IDC_LAB_PERCENT), L"100%");

    const std::wstring path = folder_ + L"FWDLL\\Fish.dll";
    EXPECT_EQ(BuoyFiles(), std::vector<std::wstring>{L"Fish.dll"});
    EXPECT_EQ(Get(path), module_);
    EXPECT_TRUE(BuoyWindowExists());
    EXPECT_EQ(buoy_->BuoyModulePath(), path);
    EXPECT_EQ(StoredModule(), path);
    EXPECT_TRUE(messages_.shown.empty());
    std::vector<test::ServerRequest> requests = server_.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The transfer asks with HEAD before it fetches with GET.
    EXPECT_EQ(requests[0].method, "HEAD");
    EXPECT_EQ(requests[1].method, "GET");

    // Still open right after the answer; it closes on its own within 15 seconds.
    EXPECT_FALSE(Closed());
    EXPECT_TRUE(PumpUntil([&] { return Closed(); }, 15000));
}

TEST_F(FwDownFormTest, NoLeavesTheFileAndChangesNoSetting) {
    Serve(Module());
    BoxAnswers answers({IDNO});
    Show(Address(), digest_);
    ASSERT_TRUE(PumpUntil([&] { return answers.Done() && Closed(); }));
    EXPECT_EQ(BuoyFiles(), std::vector<std::wstring>{L"Fish.dll"});
    EXPECT_FALSE(BuoyWindowExists());
    EXPECT_EQ(StoredModule(), L"");
    // "Buoy.dll" is what BuoyModule reports while no module has been switched to.
    EXPECT_EQ(buoy_->BuoyModulePath(), L"Buoy.dll");
}

TEST_F(FwDownFormTest, AModuleWithoutItsDigestIsKeptButNeverLoaded) {
    std::wstring other = digest_;
    // Three wrong digests: empty, one differing first character, and one character short. Each
    // still gets the question, answered Yes, then a warning, answered OK.
    other[0] = other[0] == L'0' ? L'1' : L'0';
    for (const std::wstring& digest : {std::wstring(), other, digest_.substr(1)}) {
        SCOPED_TRACE(WideToUtf8(digest));
        Serve(Module());
        BoxAnswers answers({IDYES, IDOK});
        Show(Address(), digest);
        ASSERT_TRUE(PumpUntil([&] { return answers.Done() && Closed(); }));
        std::vector<BoxSeen> seen = answers.Seen();
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].caption, L"警告");
        EXPECT_TRUE(seen[1].Says(L"没有通过 SHA-256 校验")) << WideToUtf8(seen[1].texts.at(0));
        EXPECT_EQ(Get(folder_ + L"FWDLL\\Fish.dll"), module_);
        EXPECT_FALSE(BuoyWindowExists());
        EXPECT_EQ(StoredModule(), L"");
        EXPECT_EQ(buoy_->BuoyModulePath(), L"Buoy.dll");
    }
}

// An older module of the same name stays as it was.
TEST_F(FwDownFormTest, ATransferThatDoesNotCompleteLeavesNothingAndSaysSo) {
    ServerReply cut = Module();
    cut.behaviour = ServerReply::Behaviour::CutOff;
    // Half the body is sent, then the connection is cut.
    cut.cutAfter = module_.size() / 2;
    ServerReply missing = Module();
    missing.status = 404;
    ServerReply empty;
    empty.status = 500;
    for (const ServerReply& reply : {cut, missing, empty}) {
        SCOPED_TRACE(reply.status);
        // Written before each round, so the check below shows a failed transfer never replaced the
        // older file.
        Put(L"FWDLL\\Fish.dll", "old module");
        Serve(reply);
        BoxAnswers answers({IDOK});
        Show(Address(), digest_);
        ASSERT_TRUE(PumpUntil([&] { return answers.Done() && Closed(); }));
        ASSERT_EQ(answers.Seen().size(), 1u);
        EXPECT_EQ(answers.Seen()[0].caption, L"错误");
        EXPECT_TRUE(answers.Seen()[0].Says(L"下载失败"));
        EXPECT_EQ(BuoyFiles(), std::vector<std::wstring>{L"Fish.dll"});
        EXPECT_EQ(Get(folder_ + L"FWDLL\\Fish.dll"), "old module");
        EXPECT_FALSE(BuoyWindowExists());
    }
}

TEST_F(FwDownFormTest, AnAddressThatNamesNoPlainModuleFetchesNothing) {
    Serve(Module());
    // A wrong extension, a device name, an encoded backslash climbing out, and a double dot; each
    // is refused before any request, and the form is dropped between rounds.
    for (const wchar_t* name : {L"Fish.exe", L"NUL.dll", L"..%5CFish.dll", L"a..dll"}) {
        SCOPED_TRACE(WideToUtf8(name));
        BoxAnswers answers({IDOK});
        Show(Address(name), digest_);
        ASSERT_TRUE(PumpUntil([&] { return answers.Done(); }));
        ASSERT_EQ(answers.Seen().size(), 1u);
        EXPECT_EQ(answers.Seen()[0].caption, L"错误");
        form_.reset();
    }
    EXPECT_TRUE(server_.Requests().empty());
    EXPECT_TRUE(BuoyFiles().empty());
}

TEST_F(FwDownFormTest, WithoutTheBuoyFolderNothingIsFetched) {
    // remove suffices, as the folder is still empty here.
    std::filesystem::remove(folder_ + L"FWDLL");
    Serve(Module());
    BoxAnswers answers({IDOK});
    Show(Address(), digest_);
    ASSERT_TRUE(PumpUntil([&] { return answers.Done(); }));
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].caption, L"错误");
    EXPECT_TRUE(answers.Seen()[0].Says(L"浮标存放目录不存在."));
    // Unlike the transfer failures, this error leaves the window open.
    EXPECT_FALSE(Closed());
    EXPECT_TRUE(server_.Requests().empty());
}

// The transfer stops, its part file goes and no question follows, whether
// the window is closed or its object freed.
TEST_F(FwDownFormTest, ClosingTheWindowDuringATransferCancelsIt) {
    // 256 KiB sent block by block with 100 ms between blocks keeps the transfer running when the
    // window goes; the silent reply never answers at all.
    std::string large(256 * 1024, 'x');
    ServerReply slow;
    slow.body = large;
    slow.blockDelayMs = 100;
    ServerReply silent;
    silent.behaviour = ServerReply::Behaviour::NeverAnswer;
    for (bool freeObject : {false, true}) {
        for (const ServerReply& reply : {slow, silent}) {
            // blockDelayMs is zero only for the silent reply, which tells the two apart in the
            // trace.
            SCOPED_TRACE(testing::Message() << freeObject << " " << reply.blockDelayMs);
            Serve(reply);
            Show(Address(), digest_);
            if (reply.blockDelayMs) {
                // The downloaded label starts with "." until bytes have been counted.
                ASSERT_TRUE(PumpUntil([&] { return !Label(IDC_LAB_DOWNSIZE).starts_with(L"."); }));
                EXPECT_EQ(Label(IDC_LAB_SIZE), SizeText(large.size()));
                EXPECT_NE(Label(IDC_LAB_PERCENT), L"100%");
            } else {
                // Gives the silent request half a second to be pending before the window goes.
                PumpUntil([] { return false; }, 500);
            }
            const DWORD started = GetTickCount();
            if (freeObject)
                form_.reset();
            else
                SendMessageW(form_->Handle(), WM_CLOSE, 0, 0);
            // Closing or freeing must not wait out the server.
            EXPECT_LT(GetTickCount() - started, 5000u);
            // Pumps once more, so a question that a late message could still raise would show
            // before the check.
            PumpUntil([] { return false; }, 500);
            EXPECT_FALSE(DialogShown());
            EXPECT_TRUE(BuoyFiles().empty());
        }
    }
}

}  // namespace
}  // namespace wq::ui
