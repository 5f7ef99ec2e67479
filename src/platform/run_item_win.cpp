/*
 * Carries out launches planned elsewhere: RunItem and StartSlotLaunch turn a LaunchPlan or
 * SlotLaunch into a shell open or a new process, and SystemLaunchContext gives the planner the
 * real file system and system paths. ResolveBrowserPath picks the configured browser when that
 * file exists, else Internet Explorer under Program Files. Launch failures are not reported to
 * callers.
 */
#include "platform/run_item_win.h"

#include <windows.h>

#include <shellapi.h>

#include "core/store/path_helpers.h"
#include "core/text/unicode.h"
#include "platform/process.h"
#include "platform/shell_paths.h"

namespace wq {
namespace {

// Empty strings become null so the shell uses its defaults rather than an empty parameter or
// folder.
const wchar_t* OrNull(const std::wstring& text) {
    return text.empty() ? nullptr : text.c_str();
}

void OpenThroughShell(const ShellOpen& open) {
    ShellExecuteW(nullptr, L"open", open.File.c_str(), OrNull(open.Parameters),
                  OrNull(open.WorkingFolder), SW_SHOW);
}

// Without the shell's error message.
void OpenQuietly(const ShellOpen& open) {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = open.File.c_str();
    info.lpParameters = OrNull(open.Parameters);
    info.lpDirectory = OrNull(open.WorkingFolder);
    info.nShow = SW_SHOWNORMAL;
    ShellExecuteExW(&info);
}

void StartProcess(const ProcessStart& start) {
    // Copied because CreateProcessW may write into its command-line buffer.
    std::wstring commandLine = start.CommandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    // With no application name the first token of the command line names the program; handles are
    // not inherited and the process gets its own console.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS, nullptr,
                        OrNull(start.WorkingFolder), &startup, &process))
        return;
    // Both handles are closed at once; the process is not waited for.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

}  // namespace

std::wstring ResolveBrowserPath(std::wstring_view runWeb, std::wstring_view programFolder) {
    // Blanks are trimmed and a relative path resolves under programFolder; an empty or missing
    // result falls back to Internet Explorer.
    std::wstring browser = InProgramFolder(TrimBlanks(runWeb), programFolder);
    if (!browser.empty() && FileExists(browser)) return browser;
    return GetEnvPath(L"PROGRAMFILES", L"\\Internet Explorer\\IEXPLORE.EXE");
}

LaunchContext SystemLaunchContext(const LaunchSettings& settings) {
    LaunchContext context;
    context.programFolder = settings.programFolder;
    context.browserPath = settings.browserPath;
    context.explorerPath = GetEnvPath(L"WINDIR", L"\\explorer.exe");
    context.isFile = [](const std::wstring& path) { return FileExists(path); };
    context.isFolder = [](const std::wstring& path) {
        return GetPathKind(path) == PathKind::Folder;
    };
    return context;
}

void RunItem(const ItemRow& row, TRunInfo& info, const LaunchSettings& settings) {
    LaunchPlan plan = PlanRunItem(row, SystemLaunchContext(settings));
    // info is taken from the plan even when there is nothing to open.
    info = plan.info;
    if (plan.open) OpenThroughShell(*plan.open);
}

void StartSlotLaunch(const SlotLaunch& launch) {
    // The variant holds one alternative, so at most one of the two calls is made.
    if (const auto* process = std::get_if<ProcessStart>(&launch)) StartProcess(*process);
    if (const auto* open = std::get_if<ShellOpen>(&launch)) OpenQuietly(*open);
}

}  // namespace wq
