// Monitoring.dll in a stand-in host: new shortcuts in the watched folder reach
// the host's DesktopCreatLnk on its main thread.
#include "module_host_fixture.h"

#include <tlhelp32.h>

namespace wq {
namespace {

// kStarted and kUnusable are the replies the host gives to a "monitor N" command through Send.
// Send returns an empty optional when the host does not answer, and that never equals either
// value.
constexpr LRESULT kStarted = 1;
constexpr LRESULT kUnusable = 2;
// Long enough for a report that should not come to have come.
constexpr DWORD kSettleMs = 1500;

// Config.ini's Desktop1 names desktop_. Each call the host makes to DesktopCreatLnk becomes one
// line in the record file, which CallsOf reads back.
class MonitoringTest : public ModuleHostTest {
  protected:
    // Writes one byte so the file exists with content; only its name decides whether a report is
    // expected.
    void CreateFileIn(const std::wstring& folder, const std::wstring& name) {
        PutFile(folder + name, "x");
    }

    // Names are taken from the argument field of each recorded DesktopCreatLnk call, in record
    // order. Tests that accept any order sort them first.
    std::vector<std::wstring> ReportedNames() const {
        std::vector<std::wstring> names;
        for (const HostCall& call : CallsOf("DesktopCreatLnk")) names.push_back(call.argument);
        return names;
    }

    // Polls through WaitFor, which waits 15 seconds by default. It is true as soon as at least
    // count reports exist, so extra reports are caught only by a later exact comparison made after
    // kSettleMs.
    bool WaitForReports(size_t count) const {
        return WaitFor([&] { return ReportedNames().size() >= count; });
    }

    // Thread32First and Thread32Next walk the threads of a system-wide snapshot, and only threads
    // owned by the host are counted. Comparing the count before and after a command shows how many
    // threads the command started.
    size_t HostThreads() const {
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
        THREADENTRY32 entry{};
        entry.dwSize = sizeof(entry);
        size_t count = 0;
        for (BOOL more = Thread32First(snapshot, &entry); more;
             more = Thread32Next(snapshot, &entry))
            count += entry.th32OwnerProcessID == host_.dwProcessId;
        CloseHandle(snapshot);
        return count;
    }
};

// This shortcut exists before the host starts and must not be reported; only shortcuts created
// after "monitor 1" count.
TEST_F(MonitoringTest, NewShortcutsReachTheHostOnItsMainThreadByBareName) {
    CreateFileIn(desktop_, L"已有.lnk");
    StartHost();
    ASSERT_EQ(Send(L"monitor 1"), kStarted);

    // Files that are no shortcuts come first: had they been reported, they
    // would be before the shortcuts.
    CreateFileIn(desktop_, L"网站.url");
    CreateFileIn(desktop_, L"notes.txt");
    // A folder whose name ends in .lnk is no shortcut file and must not be reported.
    std::filesystem::create_directory(desktop_ + L"folder.lnk");
    CreateFileIn(desktop_, L"游戏 A.lnk");
    // The upper-case extension must still be reported, so the .lnk match ignores case.
    CreateFileIn(desktop_, L"TOOL.LNK");
    ASSERT_TRUE(WaitForReports(2)) << "no report came";

    auto reported = ReportedNames();
    // Sorting removes the arrival order from the comparison. Wide strings compare by code unit, so
    // "TOOL.LNK" sorts before the CJK name.
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported, (std::vector<std::wstring>{L"TOOL.LNK", L"游戏 A.lnk"}));
    // Each recorded thread id must equal the main thread id that CreateProcessW returned for the
    // host.
    for (const HostCall& call : CallsOf("DesktopCreatLnk"))
        EXPECT_EQ(call.thread, HostMainThread()) << "reported off the main thread";
}

TEST_F(MonitoringTest, CallingAgainOrNamingTheSameFolderTwiceReportsOnce) {
    // Desktop2 differs in text from Desktop1 but names the same folder, so the two must collapse
    // into one watch.
    std::wstring sameFolder = desktop_.substr(0, desktop_.size() - 1);  // no trailing backslash
    PutConfig(L"[Monitoring]\r\nDesktop1=" + desktop_ + L"\r\nDesktop2=" + sameFolder + L"\r\n");
    StartHost();
    EXPECT_EQ(Send(L"monitor 1"), kStarted);
    EXPECT_EQ(Send(L"monitor 1"), kStarted);
    EXPECT_EQ(Send(L"monitor 2"), kStarted);

    CreateFileIn(desktop_, L"first.lnk");
    ASSERT_TRUE(WaitForReports(1));
    CreateFileIn(desktop_, L"second.lnk");
    ASSERT_TRUE(WaitForReports(2));
    // Leaves time for a duplicate report from a second watch to arrive before the exact
    // comparison.
    Sleep(kSettleMs);
    EXPECT_EQ(ReportedNames(), (std::vector<std::wstring>{L"first.lnk", L"second.lnk"}));
}

TEST_F(MonitoringTest, TwoFoldersShareOneWatchingThreadAndBothReport) {
    const std::wstring common = root_ + L"公共桌面\\";
    std::filesystem::create_directories(common);
    PutConfig(L"[Monitoring]\r\nDesktop1=" + desktop_ + L"\r\nDesktop2=" + common + L"\r\n");
    StartHost();
    // Taken after the host's window exists, so its own threads are in the baseline; the two
    // monitor commands together must add exactly one thread.
    const size_t before = HostThreads();
    ASSERT_EQ(Send(L"monitor 2"), kStarted);
    ASSERT_EQ(Send(L"monitor 1"), kStarted);
    EXPECT_EQ(HostThreads(), before + 1);

    CreateFileIn(common, L"公共.lnk");
    CreateFileIn(desktop_, L"自己.lnk");
    ASSERT_TRUE(WaitForReports(2));
    auto reported = ReportedNames();
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported, (std::vector<std::wstring>{L"公共.lnk", L"自己.lnk"}));
}

TEST_F(MonitoringTest, ANumberGivenAnotherFolderWatchesOnlyTheNewOne) {
    const std::wstring other = root_ + L"桌面 二\\";
    std::filesystem::create_directories(other);
    StartHost();
    ASSERT_EQ(Send(L"monitor 1"), kStarted);
    // Config.ini is rewritten after the first watch has started. The second "monitor 1" must read
    // the new Desktop1 and drop the old folder.
    PutConfig(L"[Monitoring]\r\nDesktop1=" + other + L"\r\n");
    ASSERT_EQ(Send(L"monitor 1"), kStarted);

    CreateFileIn(desktop_, L"old place.lnk");
    CreateFileIn(other, L"new place.lnk");
    ASSERT_TRUE(WaitForReports(1));
    // Leaves time for a late report from the old folder to show up.
    Sleep(kSettleMs);
    EXPECT_EQ(ReportedNames(), std::vector<std::wstring>{L"new place.lnk"});
}

// Links exists only under the program folder and Beside only under root_. StartHost makes root_
// the host's current folder, so these two cases tell the two kinds of lookup apart.
TEST_F(MonitoringTest, AFolderThatCannotBeWatchedGivesTwo) {
    std::filesystem::create_directories(folder_ + L"Links");
    std::filesystem::create_directories(root_ + L"Beside");
    CreateFileIn(root_, L"a file");
    struct Case {
        const char* name;
        std::wstring config;
        int number;
        LRESULT expected;
    } cases[] = {
        {"missing folder", L"Desktop1=" + root_ + L"不存在\\", 1, kUnusable},
        {"empty value", L"Desktop1=", 1, kUnusable},
        {"no value", L"", 1, kUnusable},
        {"a file, not a folder", L"Desktop1=" + root_ + L"a file", 1, kUnusable},
        {"no such folder number", L"Desktop1=" + desktop_, 3, kUnusable},
        // Relative paths belong to the program folder, not the current one
        // (the host runs in the folder above its own).
        {"relative, under the program folder", L"Desktop2=Links\\", 2, kStarted},
        {"relative, only under the current folder", L"Desktop2=Beside\\", 2, kUnusable},
    };
    StartHost();
    // One running host answers every case in turn, so each command must read Config.ini as
    // rewritten just before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutConfig(L"[Monitoring]\r\n" + c.config + L"\r\n");
        EXPECT_EQ(Send(L"monitor " + std::to_wstring(c.number)), c.expected);
    }
}

// The bare host lacks the export, yet the watch still starts. A new shortcut must leave no record
// line, and the host must keep running and keep answering.
TEST_F(MonitoringTest, AHostWithoutTheExportIsLeftAlone) {
    StartHost(/*withExports=*/false);
    ASSERT_EQ(Send(L"monitor 1"), kStarted);
    CreateFileIn(desktop_, L"app.lnk");
    Sleep(kSettleMs);
    EXPECT_TRUE(HostRunning());
    EXPECT_EQ(Send(L"monitor 1"), kStarted) << "the host stopped answering";
    EXPECT_TRUE(Calls().empty());
}

TEST_F(MonitoringTest, TheHostEndsNormallyWhileWatching) {
    // Both numbers are being watched when the window closes, and the host must still end with exit
    // code 0.
    PutConfig(L"[Monitoring]\r\nDesktop1=" + desktop_ + L"\r\nDesktop2=" + root_ + L"\r\n");
    StartHost();
    ASSERT_EQ(Send(L"monitor 1"), kStarted);
    ASSERT_EQ(Send(L"monitor 2"), kStarted);
    CreateFileIn(desktop_, L"app.lnk");
    ASSERT_TRUE(WaitForReports(1));
    // CloseHost posts WM_CLOSE and waits up to 10 seconds. A host that does not end gives an empty
    // optional, which fails this comparison.
    EXPECT_EQ(CloseHost(), 0u);
}

}  // namespace
}  // namespace wq
