// End to end: the real Zr_Start.exe in a temporary program folder of its own,
// started with CreateProcessW and driven from outside through its windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "build_path.h"
#include "core/ini/my_ini.h"
#include "core/shell/handed_paths.h"
#include "core/text/unicode.h"
#include "ui/zr_form_ids.h"
#include "window_driver.h"

namespace wq {
namespace {

constexpr wchar_t kMissingFileText[] = L"配置文件丢失, 软件无法正常启动.";

// A fresh program folder (with a space and Chinese in its name) holding a copy
// of Zr_Start.exe and its TextFile\ files. The program is started from the
// folder above it, which holds a complete TextFile\ of its own as a decoy.
class ZrStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::wstring(temp) + L"wq_e2e\\" + Utf8ToWide(info->name()) + L"\\";
        folder_ = root_ + L"启动 程序\\";
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(folder_ + L"TextFile");
        std::filesystem::create_directories(root_ + L"TextFile");
        ASSERT_TRUE(CopyFileW(BuildPath(WQ_ZR_START_EXE).c_str(), Exe().c_str(), FALSE));
        // Imported at load time.
        ASSERT_TRUE(CopyFileW(BuildPath(WQ_MONITORING_DLL).c_str(),
                              (folder_ + L"Monitoring.dll").c_str(), FALSE));

        PutIni(L"TextFile\\Lists.ini",
               L"[BarList]\r\n常用=常用_List.ini\r\n[常用]\r\n网址=网址\r\n");
        PutIni(L"TextFile\\Config.ini", L"[ZRFORM]\r\n");
        PutFile(root_ + L"TextFile\\Lists.ini", "[BarList]\r\n");
        PutFile(root_ + L"TextFile\\Config.ini", "[ZRFORM]\r\n");
    }

    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::wstring Exe() const { return folder_ + L"Zr_Start.exe"; }
    std::wstring ConfigPath() const { return folder_ + L"TextFile\\Config.ini"; }

    static void PutFile(const std::wstring& path, const std::string& bytes) {
        std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
    }
    static std::string GetFile(const std::wstring& path) {
        std::ifstream in(std::filesystem::path(path), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // As the program writes its INI files: UTF-16LE with a byte-order mark.
    void PutIni(const std::wstring& relative, const std::wstring& text) const {
        PutFile(folder_ + relative, "\xFF\xFE" + WideToUtf16Le(text));
    }

    std::unique_ptr<Process> StartProgram() const {
        auto process = std::make_unique<Process>(Exe(), root_);
        EXPECT_TRUE(process->Started());
        return process;
    }

    // Starts the program and waits for its main window to be shown.
    HWND StartMainWindow(std::unique_ptr<Process>& process) const {
        process = StartProgram();
        HWND main = WaitForVisibleWindow(L"TZr_Form", process->Id());
        EXPECT_NE(main, nullptr) << "no visible TZr_Form window";
        return main;
    }

    static void PressOk(HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDOK, 0); }
    // The main window's close button only hides it; the tray menu's 退出 ends the program.
    static void Exit(HWND main) { PostMessageW(main, WM_COMMAND, IDM_EXIT, 0); }

    std::wstring root_;
    std::wstring folder_;
};

TEST_F(ZrStartTest, AMissingStoreOrConfigurationFileIsReportedAndNoWindowOpens) {
    for (const wchar_t* missing : {L"TextFile\\Lists.ini", L"TextFile\\Config.ini"}) {
        SCOPED_TRACE(WideToUtf8(missing));
        ASSERT_TRUE(DeleteFileW((folder_ + missing).c_str()));

        auto program = StartProgram();
        HWND box = WaitForVisibleWindow(L"#32770", program->Id());
        ASSERT_NE(box, nullptr) << "no message box";
        EXPECT_EQ(TextOf(box), L"Error");
        auto texts = StaticTexts(box);
        EXPECT_NE(std::find(texts.begin(), texts.end(), kMissingFileText), texts.end());
        EXPECT_TRUE(TopLevelWindows(L"TZr_Form", program->Id()).empty());

        PressOk(box);
        EXPECT_EQ(program->WaitForExit(), 0u);
        EXPECT_TRUE(TopLevelWindows(L"TZr_Form").empty());
        PutIni(missing, L"");
    }
}

TEST_F(ZrStartTest, MainWindowOpensWithTheStoredGeometry) {
    struct Case {
        const char* name;
        std::wstring config;  // empty: a file of no bytes
        std::optional<POINT> position;
        int width, height;
    } cases[] = {
        {"empty file gives the defaults", L"", POINT{171, 130}, 756, 550},
        {"stored position and size",
         L"[ZRFORM]\r\nMFX=40\r\nMFY=0x3C\r\nSelfW=640\r\nSelfH=480\r\n", POINT{40, 60}, 640, 480},
        // Position not remembered: MFX and MFY are ignored, the size still applies.
        {"BformXy=0",
         L"[ZRFORM]\r\nBformXy=0\r\nMFX=300\r\nMFY=250\r\nSelfWH=0\r\nSelfW=900\r\nSelfH=700\r\n",
         std::nullopt, 900, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.config.empty())
            PutFile(ConfigPath(), "");
        else
            PutIni(L"TextFile\\Config.ini", c.config);

        std::unique_ptr<Process> program;
        HWND main = StartMainWindow(program);
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(TextOf(main), L"Wq-Lunquo");
        RECT rect = WindowRect(main);
        if (c.position) {
            EXPECT_EQ(rect.left, c.position->x);
            EXPECT_EQ(rect.top, c.position->y);
        } else {
            EXPECT_FALSE(rect.left == 300 && rect.top == 250);
        }
        EXPECT_EQ(rect.right - rect.left, c.width);
        EXPECT_EQ(rect.bottom - rect.top, c.height);

        Exit(main);
        EXPECT_EQ(program->WaitForExit(), 0u);
    }
}

TEST_F(ZrStartTest, ASecondStartEndsAndLeavesOneMainWindow) {
    std::unique_ptr<Process> first;
    HWND main = StartMainWindow(first);
    ASSERT_NE(main, nullptr);

    auto second = StartProgram();
    EXPECT_EQ(second->WaitForExit(), 0u);
    EXPECT_EQ(TopLevelWindows(L"TZr_Form"), std::vector<HWND>{main});
    EXPECT_TRUE(first->Running());
}

// Senders wait for every top-level window, so the windows still being made
// answer between their creations. Handed files wait for the first show and
// the add dialog, made just after it: the answer FALSE before then tells the
// sender to try again. A start that the test catches only once shown proves
// nothing, so it may take a few.
TEST_F(ZrStartTest, MessagesSentDuringStartUpAreAnsweredAndHandedFilesWaitForTheFirstShow) {
    std::wstring block = EncodeHandedPaths({Exe()});
    COPYDATASTRUCT data{kHandedPathsTag, static_cast<DWORD>(block.size() * sizeof(wchar_t)),
                        block.data()};
    auto hand = [&](HWND main) {
        DWORD_PTR taken = 0;
        EXPECT_NE(SendMessageTimeoutW(main, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                      SMTO_NORMAL, kTimeoutMs, &taken),
                  0);
        return taken;
    };
    bool refusedWhileHidden = false;
    for (int start = 0; start < 5 && !refusedWhileHidden; ++start) {
        auto program = StartProgram();
        HWND main = WaitFor([&] {
            std::vector<HWND> found = TopLevelWindows(L"TZr_Form", program->Id());
            return found.empty() ? HWND{} : found[0];
        });
        ASSERT_NE(main, nullptr);
        if (IsWindowVisible(main)) continue;
        refusedWhileHidden = hand(main) == FALSE;
        ASSERT_NE(WaitForVisibleWindow(L"TZr_Form", program->Id()), nullptr);
        EXPECT_TRUE(WaitFor([&] { return hand(main) == TRUE; }));
    }
    EXPECT_TRUE(refusedWhileHidden);
}

TEST_F(ZrStartTest, ASecondStartWakesTheBuoy) {
    const std::wstring record = root_ + L"buoy record.txt";
    Process buoy(BuildPath(WQ_BUOY_STUB_EXE), root_, L"\"" + record + L"\"");
    HWND buoyWindow = WaitForVisibleWindow(L"TZR_BuoyForm", buoy.Id());
    ASSERT_NE(buoyWindow, nullptr);
    std::unique_ptr<Process> first;
    ASSERT_NE(StartMainWindow(first), nullptr);
    EXPECT_EQ(GetFile(record), "") << "the first start must not touch the buoy";
    ShowWindow(buoyWindow, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(buoyWindow));

    auto second = StartProgram();
    EXPECT_EQ(second->WaitForExit(), 0u);
    // The message is sent, not posted: it has been handled when the second start ends.
    EXPECT_EQ(GetFile(record), "0 3\n");
    EXPECT_FALSE(IsIconic(buoyWindow));
    EXPECT_EQ(TopLevelWindows(L"TZr_Form").size(), 1u);

    PostMessageW(buoyWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(buoy.WaitForExit(), 0u);
}

TEST_F(ZrStartTest, ExitingEndsTheProgramAndSavesWhatTheSwitchesSay) {
    struct Case {
        const char* name;
        const wchar_t* config;
        bool saved;
    } cases[] = {
        {"position and size remembered", L"[ZRFORM]\r\nBformXy=1\r\nSelfWH=1\r\n", true},
        {"nothing remembered", L"[ZRFORM]\r\nBformXy=0\r\nSelfWH=0\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutIni(L"TextFile\\Config.ini", c.config);

        std::unique_ptr<Process> program;
        HWND main = StartMainWindow(program);
        ASSERT_NE(main, nullptr);
        SetWindowPos(main, nullptr, 200, 150, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
        RECT rect = WindowRect(main);
        ASSERT_EQ(rect.left, 200);
        ASSERT_EQ(rect.bottom - rect.top, 480);

        Exit(main);
        EXPECT_EQ(program->WaitForExit(), 0u);
        TMyIni config(ConfigPath());
        if (c.saved) {
            EXPECT_EQ(config.ReadInteger(L"ZRFORM", L"MFX", 0), 200);
            EXPECT_EQ(config.ReadInteger(L"ZRFORM", L"MFY", 0), 150);
            EXPECT_EQ(config.ReadInteger(L"ZRFORM", L"SelfW", 0), 640);
            EXPECT_EQ(config.ReadInteger(L"ZRFORM", L"SelfH", 0), 480);
        } else {
            for (const wchar_t* key : {L"MFX", L"MFY", L"SelfW", L"SelfH"})
                EXPECT_FALSE(config.ValueExists(L"ZRFORM", key)) << WideToUtf8(key);
        }
    }
}

TEST_F(ZrStartTest, ARefusedWriteIsShownAndTheProgramStillEnds) {
    PutIni(L"TextFile\\Config.ini", L"[ZRFORM]\r\nSelfWH=1\r\n");
    std::unique_ptr<Process> program;
    HWND main = StartMainWindow(program);
    ASSERT_NE(main, nullptr);

    // Held without sharing, the file can be neither read nor replaced.
    HANDLE lock = CreateFileW(ConfigPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    Exit(main);
    HWND box = WaitForVisibleWindow(L"#32770", program->Id());
    ASSERT_NE(box, nullptr) << "the error was not shown";
    // The box may be seen before it has its caption and text.
    EXPECT_TRUE(WaitFor([&] { return TextOf(box) == L"Wq-Lunquo"; }));
    auto texts = StaticTexts(box);
    const std::wstring expected = L"Unable to write to " + ConfigPath();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::wstring& t) {
        return EqualsNoCase(t, expected);
    })) << WideToUtf8(texts.empty() ? L"(no text)" : texts.back());
    EXPECT_TRUE(program->Running()) << "the program must wait for the error to be seen";

    PressOk(box);
    EXPECT_EQ(program->WaitForExit(), 0u);
    CloseHandle(lock);
}

}  // namespace
}  // namespace wq
