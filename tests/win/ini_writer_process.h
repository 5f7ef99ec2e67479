// Runs a helper program as a separate process; WriterProcess runs the
// ini_writer helper built beside the tests.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "window_driver.h"

namespace wq {

// Owns the new process's process and thread handles. Copying is deleted so they are closed exactly
// once.
class HelperProcess {
  public:
    HelperProcess(const std::wstring& exe, const std::vector<std::wstring>& args,
                  bool suspended = false) {
        // Every argument is wrapped in quotes, so one containing spaces stays a single argument.
        std::wstring command = L"\"" + exe + L"\"";
        for (const std::wstring& arg : args) command += L" \"" + arg + L"\"";
        // A nonzero result from MakeProcess means no process; Started and the destructor go by it.
        // With suspended set, nothing runs until Resume.
        error_ = MakeProcess(nullptr, command, nullptr, suspended ? CREATE_SUSPENDED : 0, info_);
    }
    // Handles are closed only after Kill, so a helper still running when the object goes away is
    // ended first.
    ~HelperProcess() {
        if (!Started()) return;
        Kill();
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    bool Started() const { return error_ == 0; }
    // Why the process could not be made.
    DWORD Error() const { return error_; }
    HANDLE Handle() const { return info_.hProcess; }
    void Resume() { ResumeThread(info_.hThread); }

    // The exit code, or STILL_ACTIVE when the process outlives the wait.
    DWORD Wait(DWORD milliseconds) {
        // On timeout, or if the wait fails, STILL_ACTIVE is returned unchanged.
        DWORD code = STILL_ACTIVE;
        if (WaitForSingleObject(info_.hProcess, milliseconds) == WAIT_OBJECT_0)
            GetExitCodeProcess(info_.hProcess, &code);
        return code;
    }

    // A zero-timeout wait checks whether the process has already exited. Otherwise it is ended
    // with exit code 99 and waited for.
    void Kill() {
        if (WaitForSingleObject(info_.hProcess, 0) != WAIT_OBJECT_0) {
            TerminateProcess(info_.hProcess, 99);
            WaitForSingleObject(info_.hProcess, INFINITE);
        }
    }

  private:
    PROCESS_INFORMATION info_{};
    DWORD error_ = 0;
};

class WriterProcess : public HelperProcess {
  public:
    explicit WriterProcess(const std::vector<std::wstring>& args, bool suspended = false)
        : HelperProcess(IniWriterPath(), args, suspended) {}

  private:
    // The helper is looked up in the test executable's own folder: everything up to and including
    // its last backslash, plus ini_writer.exe.
    static std::wstring IniWriterPath() {
        wchar_t self[MAX_PATH];
        DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring path(self, length);
        return path.substr(0, path.find_last_of(L'\\') + 1) + L"ini_writer.exe";
    }
};

}  // namespace wq
