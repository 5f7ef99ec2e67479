// Driving a program from outside through its windows: waiting for what it
// shows, reading window texts and classes, answering its message boxes and
// file dialogs, and starting it as a process.
#pragma once

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace wq {

// Long enough for Wine to start a program on a busy machine.
inline constexpr DWORD kTimeoutMs = 20000;

// Polls until `probe` yields something, or gives up after the timeout.
template <class Probe>
auto WaitFor(Probe probe, DWORD timeoutMs = kTimeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        auto found = probe();
        if (found || GetTickCount() - start > timeoutMs) return found;
        Sleep(30);
    }
}

inline std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return name;
}

inline std::wstring TextOf(HWND window) {
    wchar_t text[1024] = {};
    DWORD_PTR ignored;
    SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 5000, &ignored);
    return text;
}

inline RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Top-level windows of a class; of one process unless `processId` is 0.
inline std::vector<HWND> TopLevelWindows(const wchar_t* className, DWORD processId = 0) {
    struct Search {
        const wchar_t* className;
        DWORD processId;
        std::vector<HWND> found;
    } search{className, processId, {}};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if ((!s.processId || owner == s.processId) && ClassOf(window) == s.className)
                s.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline HWND WaitForVisibleWindow(const wchar_t* className, DWORD processId,
                                 DWORD timeoutMs = kTimeoutMs) {
    return WaitFor(
        [&]() -> HWND {
            for (HWND window : TopLevelWindows(className, processId))
                if (IsWindowVisible(window)) return window;
            return nullptr;
        },
        timeoutMs);
}

// The texts of a message box's static controls.
inline std::vector<std::wstring> StaticTexts(HWND dialog) {
    std::vector<std::wstring> texts;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM param) -> BOOL {
            if (ClassOf(child) == L"Static")
                reinterpret_cast<std::vector<std::wstring>*>(param)->push_back(TextOf(child));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

inline void SetText(HWND control, const std::wstring& text) {
    DWORD_PTR ignored;
    SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                        SMTO_ABORTIFHUNG, 5000, &ignored);
}

// A message box of the program, with the texts of its static controls.
struct MessageBoxSeen {
    HWND box = nullptr;
    std::wstring caption;
    std::vector<std::wstring> texts;
    bool Says(const std::wstring& text) const {
        for (const std::wstring& t : texts)
            if (t == text) return true;
        return false;
    }
};

// A box may be seen before it has its caption and texts: they are read once
// it has a caption (every box of the program has one).
inline MessageBoxSeen WaitForMessageBox(DWORD processId, DWORD timeoutMs = kTimeoutMs) {
    MessageBoxSeen seen;
    seen.box = WaitForVisibleWindow(L"#32770", processId, timeoutMs);
    if (seen.box) {
        WaitFor([&] { return !TextOf(seen.box).empty(); }, timeoutMs);
        seen.caption = TextOf(seen.box);
        seen.texts = StaticTexts(seen.box);
    }
    return seen;
}

// Presses a button of a message box (IDOK, IDYES, IDNO, ...) and waits for it to go.
inline bool Answer(const MessageBoxSeen& seen, int button) {
    PostMessageW(seen.box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(seen.box, button)));
    return WaitFor([&] { return !IsWindow(seen.box) || !IsWindowVisible(seen.box); });
}

// Answers the system's open-file dialog with a file's full path.
inline bool ChooseFile(DWORD processId, const std::wstring& path) {
    HWND dialog = WaitForVisibleWindow(L"#32770", processId);
    if (!dialog) return false;
    // The file name box: a combo box in the Explorer-style dialog, an edit in the old one.
    constexpr int kFileNameCombo = 0x47C;
    constexpr int kFileNameEdit = 0x480;
    HWND name = GetDlgItem(dialog, kFileNameCombo);
    if (!name) name = GetDlgItem(dialog, kFileNameEdit);
    if (!name) return false;
    SetText(name, path);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    return WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
}

// Makes a process; 0 when made, else the error of the last try. Under Wine,
// making a process now and then fails with ERROR_INTERNAL_ERROR while other
// processes start and end around it: a failure is tried again before it counts.
inline DWORD MakeProcess(const wchar_t* exe, std::wstring commandLine, const wchar_t* folder,
                         DWORD flags, PROCESS_INFORMATION& info) {
    constexpr int kAttempts = 3;
    DWORD error = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt > 0) {
            std::printf("CreateProcess failed with error %lu; trying again\n", error);
            Sleep(50);
        }
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        if (CreateProcessW(exe, commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr, folder,
                           &startup, &info))
            return 0;
        error = GetLastError();
    }
    info = {};
    return error;
}

// A started program; one still running when the test ends is killed.
class Process {
  public:
    Process(const std::wstring& exe, const std::wstring& folder,
            const std::wstring& arguments = L"") {
        MakeProcess(exe.c_str(), L"\"" + exe + L"\" " + arguments, folder.c_str(), 0, info_);
    }
    ~Process() {
        if (!info_.hProcess) return;
        if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(info_.hProcess, 99);
            WaitForSingleObject(info_.hProcess, 5000);
        }
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return info_.hProcess != nullptr; }
    DWORD Id() const { return info_.dwProcessId; }
    HANDLE Handle() const { return info_.hProcess; }
    bool Running() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }
    std::optional<DWORD> WaitForExit(DWORD timeoutMs = kTimeoutMs) {
        if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0) return std::nullopt;
        DWORD code = 0;
        GetExitCodeProcess(info_.hProcess, &code);
        return code;
    }

  private:
    PROCESS_INFORMATION info_{};
};

}  // namespace wq
