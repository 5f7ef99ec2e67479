// RunItem starts the probe program and the probe tells what really arrived:
// its own path, its arguments as Windows splits them and its working folder.
#include "platform/run_item_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/text/unicode.h"
#include "platform/process.h"
#include "temp_program_folder.h"

namespace wq {
namespace {

// Upper bound on the wait for the probe's record. The probe runs on its own, so Run polls for the
// record file.
constexpr DWORD kProbeTimeoutMs = 20000;

// Built from the probe's output lines; the raw command line it writes is not kept.
struct ProbeRecord {
    std::wstring workingFolder;
    std::vector<std::wstring> arguments;  // the program's path first
};

class RunItemTest : public TempProgramFolder {
  protected:
    // Two copies of launch_probe.exe go into the temporary program folder, one under a path with
    // spaces, so quoting can be checked. settings_.programFolder points RunItem at that folder for
    // relative targets.
    void SetUp() override {
        TempProgramFolder::SetUp();
        const std::wstring probe = ProgramFolder() + L"launch_probe.exe";
        for (const wchar_t* copy : {L"Tools\\probe.exe", L"a folder with spaces\\probe.exe"}) {
            std::filesystem::path target = folder_ + copy;
            std::filesystem::create_directories(target.parent_path());
            ASSERT_TRUE(CopyFileW(probe.c_str(), target.c_str(), FALSE));
        }
        settings_.programFolder = folder_;
    }

    // Runs the row and waits for the probe's record when something was started.
    std::optional<ProbeRecord> Run(const ItemRow& row, TRunInfo& info) {
        // Each run writes its own numbered file, e.g. probe1.txt and then probe2.txt, so a record
        // left by an earlier run is never read as the current one.
        const std::wstring out = folder_ + L"probe" + std::to_wstring(++runs_) + L".txt";
        // Set in this process so that the started probe inherits it and knows where to write.
        SetEnvironmentVariableW(L"WQ_PROBE_OUT", out.c_str());
        RunItem(row, info, settings_);
        // When nothing was started no record will come, so returning here avoids waiting the full
        // 20 seconds.
        if (info.Kind == RunKind::NotStarted) return std::nullopt;
        for (DWORD start = GetTickCount(); GetTickCount() - start < kProbeTimeoutMs; Sleep(50)) {
            // The wait ends as soon as the file exists, and the file is read then.
            if (GetFileAttributesW(out.c_str()) != INVALID_FILE_ATTRIBUTES) return Parse(Get(out));
        }
        return std::nullopt;
    }

    static ProbeRecord Parse(const std::string& bytes) {
        // The probe writes UTF-16LE text. Lines are split on '\n', and trailing text without a
        // final '\n' is dropped.
        std::wstring text = Utf16LeToWide(bytes);
        std::vector<std::wstring> lines;
        for (size_t start = 0, end; (end = text.find(L'\n', start)) != std::wstring::npos;
             start = end + 1)
            lines.push_back(text.substr(start, end - start));
        // working folder, raw command line, then the split arguments
        if (lines.size() < 3) return {};
        return {lines[0], std::vector<std::wstring>(lines.begin() + 2, lines.end())};
    }

    LaunchSettings settings_;
    int runs_ = 0;
};

TEST_F(RunItemTest, ProgramsStartInTheirFolderWithTheirArguments) {
    const std::wstring tools = folder_ + L"Tools\\probe.exe";
    const std::wstring spaced = folder_ + L"a folder with spaces\\probe.exe";
    // In the last case this document path is given as the arguments. The run is then classed
    // ProgramWithoutArguments, and the probe receives only its own path.
    const std::wstring document = Put(L"docs\\read me.txt", "text");
    struct Case {
        std::wstring target;
        std::wstring arguments;
        std::wstring program;
        std::wstring workingFolder;
        std::vector<std::wstring> received;
        RunKind kind;
    } cases[] = {
        {tools,
         L"-a \"b c\"",
         tools,
         folder_ + L"Tools",
         {L"-a", L"b c"},
         RunKind::ProgramWithArguments},
        {L" Tools\\probe.exe",
         L"x",
         tools,
         folder_ + L"Tools",
         {L"x"},
         RunKind::ProgramWithArguments},
        {L"a folder with spaces\\probe.exe",
         L"one two",
         spaced,
         folder_ + L"a folder with spaces",
         {L"one", L"two"},
         RunKind::ProgramWithArguments},
        {spaced,
         document,
         spaced,
         folder_ + L"a folder with spaces",
         {},
         RunKind::ProgramWithoutArguments},
    };
    // Each case checks what RunItem reports in TRunInfo, where target, name and arguments stay as
    // given, and what the probe really received. The second case shows that a leading space and a
    // relative target resolve to the program folder's Tools\probe.exe.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target + L" " + c.arguments);
        TRunInfo info;
        std::optional<ProbeRecord> record = Run({L"探针", c.target, c.arguments, L""}, info);
        EXPECT_EQ(info.Kind, c.kind);
        EXPECT_EQ(info.Target, c.target);
        EXPECT_EQ(info.Name, L"探针");
        EXPECT_EQ(info.Arguments, c.arguments);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->workingFolder, c.workingFolder);
        std::vector<std::wstring> expected{c.program};
        expected.insert(expected.end(), c.received.begin(), c.received.end());
        EXPECT_EQ(record->arguments, expected);
    }
}

TEST_F(RunItemTest, ProgramsMissingFromTheProgramFolderStartNothing) {
    // The current folder holds a probe.exe; a relative target must not find it there.
    std::wstring tools = folder_ + L"Tools";
    // Tools holds a probe.exe, so a relative "probe.exe" would be found here if lookup used the
    // current folder.
    ASSERT_TRUE(SetCurrentDirectoryW(tools.c_str()));
    TRunInfo info;
    EXPECT_FALSE(Run({L"n", L"probe.exe", L"-x", L""}, info));
    EXPECT_EQ(info.Kind, RunKind::NotStarted);
    // Even when nothing starts, info keeps the arguments of the row.
    EXPECT_EQ(info.Arguments, L"-x");
    EXPECT_FALSE(Run({L"n", folder_ + L"gone.exe", L"", L""}, info));
    EXPECT_EQ(info.Kind, RunKind::NotStarted);
    // Puts the current folder back so later code does not run inside Tools.
    SetCurrentDirectoryW(ProgramFolder().c_str());
}

// The item's own browser, given in the arguments field, is used when it exists; otherwise
// settings_.browserPath is used. Either way the address, spaces, quotes and ampersands included,
// arrives as exactly one argument.
TEST_F(RunItemTest, WebAddressesArriveAsOneArgumentOfTheBrowser) {
    const std::wstring ownBrowser = folder_ + L"a folder with spaces\\probe.exe";
    settings_.browserPath = folder_ + L"Tools\\probe.exe";
    struct Case {
        std::wstring address;
        std::wstring browserOfItem;
        std::wstring browser;
    } cases[] = {
        {L"http://example.org/a b?q=1&r=\"2\"", ownBrowser, ownBrowser},
        {L"www.example.org", L"", settings_.browserPath},
        {L"https://example.org/", folder_ + L"missing.exe", settings_.browserPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        TRunInfo info;
        std::optional<ProbeRecord> record = Run({L"网", c.address, c.browserOfItem, L""}, info);
        EXPECT_EQ(info.Kind, RunKind::WebAddress);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->arguments, (std::vector<std::wstring>{c.browser, c.address}));
    }
}

// PlanRunItem only plans and launches nothing, so the open request is checked directly:
// explorer.exe under the Windows folder, the folder quoted, and no working folder.
TEST_F(RunItemTest, FoldersOpenInExplorerUnderWindir) {
    const std::wstring folder = folder_ + L"a folder with spaces";
    LaunchPlan plan = PlanRunItem({L"f", folder, L"", L""}, SystemLaunchContext(settings_));
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    EXPECT_EQ(plan.info.Kind, RunKind::Folder);
    ASSERT_TRUE(plan.open);
    // Compared without regard to case, since the reported Windows folder may differ in case.
    EXPECT_TRUE(EqualsNoCase(plan.open->File, std::wstring(windows) + L"\\explorer.exe"));
    EXPECT_EQ(plan.open->Parameters, L"\"" + folder + L"\"");
    EXPECT_EQ(plan.open->WorkingFolder, L"");
}

// A relative browser path resolves against the program folder. A missing or empty one falls back
// to IEXPLORE.EXE under PROGRAMFILES.
TEST_F(RunItemTest, BrowserPathIsRunWebWhenItExistsElseInternetExplorer) {
    const std::wstring probe = folder_ + L"Tools\\probe.exe";
    EXPECT_EQ(ResolveBrowserPath(probe, folder_), probe);
    EXPECT_EQ(ResolveBrowserPath(L"Tools\\probe.exe", folder_), probe);

    wchar_t programFiles[MAX_PATH] = {};
    ASSERT_TRUE(GetEnvironmentVariableW(L"PROGRAMFILES", programFiles, MAX_PATH));
    const std::wstring internetExplorer =
        std::wstring(programFiles) + L"\\Internet Explorer\\IEXPLORE.EXE";
    EXPECT_EQ(ResolveBrowserPath(folder_ + L"missing.exe", folder_), internetExplorer);
    EXPECT_EQ(ResolveBrowserPath(L"", folder_), internetExplorer);
}

}  // namespace
}  // namespace wq
