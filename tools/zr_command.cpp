// Gives a running Zr_Start.exe one of its main window's commands, for scripts
// that drive the program without a desktop to click on:
//   zr_command exit   ends the program through its 退出 command, so that it
//                     saves what it saves at exit, and waits for it to end;
//   zr_command <id>   posts the command with that id (ui/zr_form_ids.h).
// Exit code 0: done; 1: no main window; 2: the program did not end in time;
// 3: no such command.
#include <windows.h>

#include <cwchar>
#include <string>

#include "ui/zr_form_ids.h"

namespace {

constexpr DWORD kExitTimeoutMs = 20000;

int Exit(HWND main) {
    DWORD processId = 0;
    GetWindowThreadProcessId(main, &processId);
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
    PostMessageW(main, WM_COMMAND, IDM_EXIT, 0);
    if (!process) return 2;
    DWORD waited = WaitForSingleObject(process, kExitTimeoutMs);
    CloseHandle(process);
    return waited == WAIT_OBJECT_0 ? 0 : 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 3;
    HWND main = FindWindowW(L"TZr_Form", nullptr);
    if (!main) return 1;
    std::wstring command = argv[1];
    if (command == L"exit") return Exit(main);
    wchar_t* end = nullptr;
    unsigned long id = std::wcstoul(command.c_str(), &end, 10);
    if (*end || id == 0 || id > 0xFFFF) return 3;
    PostMessageW(main, WM_COMMAND, id, 0);
    return 0;
}
