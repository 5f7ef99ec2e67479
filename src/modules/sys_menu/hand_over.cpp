/*
 * Delivers the chosen paths, encoded into one block, to the running program's main window through
 * WM_COPYDATA, and starts the program first when no such window is found. HandOver checks for the
 * window and takes an extra reference on this module. It then hands a heap copy of the block to a
 * new thread. That thread owns the block and retries the send until the window accepts it or the
 * start wait runs out. It then drops the module reference with FreeLibraryAndExitThread, so the
 * module cannot be unloaded while the thread's code still runs.
 */
#include "modules/sys_menu/hand_over.h"

#include <memory>

#include "core/shell/handed_paths.h"
#include "modules/sys_menu/sys_menu_module.h"
#include "platform/program_registry.h"

namespace wq::sys_menu {
namespace {

constexpr wchar_t kMainWindowClass[] = L"TZr_Form";
constexpr wchar_t kTitle[] = L"Wq-Lunquo";
// A program starting on a busy machine, the buoy and the lists loading.
constexpr ULONGLONG kStartWaitMs = 30000;
constexpr UINT kSendTimeoutMs = 10000;

HWND FindMainWindow() {
    return FindWindowW(kMainWindowClass, nullptr);
}

bool StartProgram() {
    std::wstring program = ProgramToStart(ReadProgramValue(L"Path"), ReadProgramValue(L"FileName"),
                                          ReadProgramValue(L"FileConfig"));
    if (program.empty()) return false;
    // Keeps everything up to and including the last backslash as the working folder; with no
    // backslash, rfind gives npos, npos + 1 wraps to 0, and the folder is empty.
    std::wstring folder = program.substr(0, program.rfind(L'\\') + 1);
    // CreateProcessW may write into its command-line buffer, so a modifiable string is passed
    // rather than a literal.
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &started))
        return false;
    // Neither handle is needed after the start, and closing them does not end the started process.
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

// A window that exists may not take messages yet: the program creates its
// dialogs after it and loads its lists at its first show; until then it
// answers FALSE.
bool SendWhenReady(const std::wstring& block) {
    COPYDATASTRUCT data{kHandedPathsTag, static_cast<DWORD>(block.size() * sizeof(wchar_t)),
                        const_cast<wchar_t*>(block.data())};
    // GetTickCount64 does not wrap, so the plain comparison with the deadline holds for the whole
    // 30-second wait.
    ULONGLONG deadline = GetTickCount64() + kStartWaitMs;
    for (;;) {
        if (HWND window = FindMainWindow()) {
            DWORD program = 0;
            GetWindowThreadProcessId(window, &program);
            // Lets the program's process bring itself to the foreground when it handles the paths.
            AllowSetForegroundWindow(program);
            DWORD_PTR taken = FALSE;
            // The window's reply lands in taken, and a FALSE reply means not ready yet, so the
            // loop tries again after 100 ms; a hung window is skipped at once, while a slow one
            // can hold a single try for up to 10 seconds.
            if (SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                    SMTO_ABORTIFHUNG, kSendTimeoutMs, &taken) &&
                taken)
                return true;
        }
        if (GetTickCount64() >= deadline) return false;
        Sleep(100);
    }
}

// Holds the module until its last instruction has run.
DWORD WINAPI Deliver(void* parameter) {
    std::unique_ptr<std::wstring> block(static_cast<std::wstring*>(parameter));
    if (!SendWhenReady(*block))
        MessageBoxW(nullptr, L"Wq-Lunquo 没有响应, 选中的文件没有添加.", kTitle,
                    MB_ICONWARNING | MB_OK);
    // Freed here because FreeLibraryAndExitThread never returns, so the unique_ptr's destructor
    // would never run.
    block.reset();
    FreeLibraryAndExitThread(ModuleHandle(), 0);
}

}  // namespace

HRESULT HandOver(const std::vector<std::wstring>& paths, HWND owner) {
    if (paths.empty()) return E_INVALIDARG;
    if (!FindMainWindow() && !StartProgram()) {
        MessageBoxW(owner,
                    L"找不到 Wq-Lunquo 程序. 请运行一次 Zr_Start.exe, 再重新添加系统右键菜单.",
                    kTitle, MB_ICONWARNING | MB_OK);
        return E_FAIL;
    }
    HMODULE pinned = nullptr;
    // Adds a reference to this module, found from the address of Deliver; Deliver drops it when
    // its thread ends, and a failed CreateThread drops it below.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<LPCWSTR>(&Deliver), &pinned))
        return E_FAIL;
    auto block = std::make_unique<std::wstring>(EncodeHandedPaths(paths));
    HANDLE thread = CreateThread(nullptr, 0, Deliver, block.get(), 0, nullptr);
    if (!thread) {
        FreeLibrary(pinned);
        return E_FAIL;
    }
    // Ownership passes to the thread only once the thread exists; on every earlier return, the
    // unique_ptr still frees the block.
    block.release();
    CloseHandle(thread);
    return S_OK;
}

}  // namespace wq::sys_menu
