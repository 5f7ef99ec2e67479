#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/config_keys.h"
#include "core/ini/my_ini.h"
#include "platform/autorun.h"
#include "platform/desktop_monitoring.h"
#include "platform/process.h"
#include "platform/shell_paths.h"
#include "platform/working_set.h"
#include "temp_program_folder.h"

namespace wq {
namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The auto-start value as the registry holds it; nothing when absent.
std::optional<std::wstring> AutoRunValue() {
    // RRF_RT_REG_SZ accepts only a string value; an absent value, another type or a value longer
    // than the 1024-character buffer all give nothing.
    wchar_t value[1024];
    DWORD bytes = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, L"Wq-Zr Dedaz", RRF_RT_REG_SZ, nullptr, value,
                     &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(value);
}

class AutoRunTest : public TempProgramFolder {
  protected:
    void SetUp() override {
        TempProgramFolder::SetUp();
        // Removal must succeed even when no value exists, so each case starts without one.
        ASSERT_TRUE(RemoveAutoRun());
    }
    void TearDown() override {
        RemoveAutoRun();
        TempProgramFolder::TearDown();
    }
};

TEST_F(AutoRunTest, AnExistingFileIsWrittenQuotedAndAnEmptyPathOnlyQueries) {
    // With no value set, an empty path reports false and writes nothing.
    EXPECT_FALSE(SetAutoRun(L""));
    EXPECT_FALSE(AutoRunValue());

    std::wstring exe = Put(L"Program Files\\Zr Start.exe", "MZ");
    EXPECT_TRUE(SetAutoRun(exe));
    // The stored command is the full path in double quotes.
    EXPECT_EQ(AutoRunValue(), L"\"" + exe + L"\"");

    // An empty path writes nothing and reports whether a value is already set.
    EXPECT_TRUE(SetAutoRun(L""));
    EXPECT_TRUE(SetAutoRun(folder_ + L"missing.exe"));  // a missing file only queries
    EXPECT_EQ(AutoRunValue(), L"\"" + exe + L"\"");
}

TEST_F(AutoRunTest, RemovalDeletesTheValueAndIsHarmlessWhenItIsAbsent) {
    ASSERT_TRUE(SetAutoRun(Put(L"Zr_Start.exe", "MZ")));
    EXPECT_TRUE(RemoveAutoRun());
    EXPECT_FALSE(AutoRunValue());
    // After removal the query reports false, and removing again still succeeds.
    EXPECT_FALSE(SetAutoRun(L""));
    EXPECT_TRUE(RemoveAutoRun());
}

TEST_F(AutoRunTest, ARelativePathNamesAFileOfTheProgramFolder) {
    std::wstring ownName = L"system_services_test.exe";
    // The relative name is this test program's own file name, so it exists in the program folder.
    ASSERT_TRUE(FileExists(ProgramFolder() + ownName));
    EXPECT_TRUE(SetAutoRun(ownName));
    EXPECT_EQ(AutoRunValue(), L"\"" + ProgramFolder() + ownName + L"\"");
}

// Stands in for Monitoring.dll's SetThread and for the message box.
class RecordingMonitor final : public MessageSink {
  public:
    // The config is held by reference, so each call records the Desktop values stored at that
    // moment.
    explicit RecordingMonitor(TMyIni& config) : config_(config) {}

    struct Call {
        int folderNumber;
        std::wstring desktop1, desktop2;  // as stored when the call came
        bool operator==(const Call&) const = default;
    };
    struct Message {
        std::wstring text, caption;
        UINT icon;
        bool operator==(const Message&) const = default;
    };

    SetThreadFunction SetThread() {
        return [this](int folderNumber) {
            calls.push_back(
                {folderNumber, Read(config_, config::Desktop1), Read(config_, config::Desktop2)});
            // Returns 2 for the folder set as unusable, or for both when it is kBoth, and 1
            // otherwise.
            return folderNumber == unusableFolder || unusableFolder == kBoth ? 2 : 1;
        };
    }
    void Show(const std::wstring& text, const std::wstring& caption, UINT icon) override {
        messages.push_back({text, caption, icon});
    }

    static constexpr int kBoth = 3;
    int unusableFolder = 0;
    std::vector<Call> calls;
    std::vector<Message> messages;

  private:
    TMyIni& config_;
};

class DesktopMonitoringTest : public TempProgramFolder {
  protected:
    void SetUp() override {
        TempProgramFolder::SetUp();
        userDesktop_ = GetSpecialFolder(CSIDL_DESKTOP) + L"\\";
        commonDesktop_ = GetSpecialFolder(CSIDL_COMMON_DESKTOPDIRECTORY) + L"\\";
        // An empty special folder would leave only the added backslash.
        ASSERT_NE(userDesktop_, L"\\");
        ASSERT_NE(commonDesktop_, L"\\");
    }

    std::unique_ptr<TMyIni> Config(const std::string& text) {
        // The text becomes TextFile\Config.ini in the temporary folder, and the ini is opened on
        // that file.
        return std::make_unique<TMyIni>(Put(L"TextFile\\Config.ini", text));
    }

    std::wstring userDesktop_, commonDesktop_;
};

TEST_F(DesktopMonitoringTest, AMissingFolderIsReplacedByTheDesktopBeforeItsMonitorStarts) {
    Put(L"Watched\\keep.txt", "");
    std::wstring watched = folder_ + L"Watched\\";
    auto config = Config("[Monitoring]\r\nDesktop1=C:\\no such folder\\\r\nDesktop2=" +
                         std::string(watched.begin(), watched.end()) + "\r\n");
    RecordingMonitor monitor(*config);

    StartDesktopMonitoring(*config, folder_, monitor.SetThread(), monitor);

    // Folder 2 starts first while Desktop1 still names the missing folder; before folder 1 starts,
    // Desktop1 is replaced by the user's desktop, and the existing Desktop2 is kept.
    std::vector<RecordingMonitor::Call> expected{{2, L"C:\\no such folder\\", watched},
                                                 {1, userDesktop_, watched}};
    EXPECT_EQ(monitor.calls, expected);
    EXPECT_TRUE(monitor.messages.empty());
}

TEST_F(DesktopMonitoringTest, AnEmptySectionGetsBothDesktopsAndARelativeFolderIsTheProgramFolders) {
    auto config = Config("");
    RecordingMonitor monitor(*config);
    StartDesktopMonitoring(*config, folder_, monitor.SetThread(), monitor);
    // An empty section is filled with the common desktop for Desktop2 and the user's desktop for
    // Desktop1, each ending in a backslash.
    EXPECT_EQ(Read(*config, config::Desktop2), commonDesktop_);
    EXPECT_EQ(Read(*config, config::Desktop1), userDesktop_);

    Put(L"Desk\\keep.txt", "");
    Write(*config, config::Desktop1, L"Desk\\");
    StartDesktopMonitoring(*config, folder_, monitor.SetThread(), monitor);
    EXPECT_EQ(Read(*config, config::Desktop1), L"Desk\\");
}

TEST_F(DesktopMonitoringTest, AnUnusableFolderIsReportedOnceAndTheOtherIsStillStarted) {
    const RecordingMonitor::Message unusable{L"监视目录不正确.", L"Error", MB_ICONERROR};
    struct Case {
        int unusableFolder;
        size_t messages;
    } cases[] = {{2, 1}, {1, 1}, {RecordingMonitor::kBoth, 2}};
    for (const Case& c : cases) {
        auto config = Config("");
        RecordingMonitor monitor(*config);
        monitor.unusableFolder = c.unusableFolder;
        StartDesktopMonitoring(*config, folder_, monitor.SetThread(), monitor);
        ASSERT_EQ(monitor.calls.size(), 2u);
        EXPECT_EQ(monitor.calls[0].folderNumber, 2);
        EXPECT_EQ(monitor.calls[1].folderNumber, 1);
        // Each unusable folder gives one identical error message, and both monitors are still
        // started.
        EXPECT_EQ(monitor.messages, std::vector(c.messages, unusable)) << c.unusableFolder;
    }
}

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_APP) {
        // The user data holds a pointer to the test's counter.
        ++*reinterpret_cast<int*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST(TrimWorkingSetTest, DispatchesWaitingMessagesAndKeepsAQuitForTheMessageLoop) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = CountingProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"WqTrimTestWindow";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, windowClass.hInstance, nullptr);
    ASSERT_TRUE(window);
    int handled = 0;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&handled));

    PostMessageW(window, WM_APP, 0, 0);
    PostMessageW(window, WM_APP, 0, 0);
    // Both posted messages must be dispatched before TrimWorkingSet returns.
    TrimWorkingSet();
    EXPECT_EQ(handled, 2);

    PostQuitMessage(7);
    TrimWorkingSet();
    MSG message;
    // The quit message, with its exit code 7, must still be in the queue after TrimWorkingSet.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(message.wParam, 7u);
    DestroyWindow(window);
}

}  // namespace
}  // namespace wq
