// Ends a running Zr_Start.exe the way a user does, through its 退出 command,
// so that it saves what it saves at exit. For scripts that start the program
// without a desktop to click on. Exit code 0: the program ended; 1: no main
// window was found; 2: it did not end in time.
#include <windows.h>

#include "ui/zr_form_ids.h"

namespace {

constexpr DWORD kExitTimeoutMs = 20000;

}  // namespace

int wmain() {
    HWND main = FindWindowW(L"TZr_Form", nullptr);
    if (!main) return 1;
    DWORD processId = 0;
    GetWindowThreadProcessId(main, &processId);
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
    PostMessageW(main, WM_COMMAND, IDM_EXIT, 0);
    if (!process) return 2;
    DWORD waited = WaitForSingleObject(process, kExitTimeoutMs);
    CloseHandle(process);
    return waited == WAIT_OBJECT_0 ? 0 : 2;
}
