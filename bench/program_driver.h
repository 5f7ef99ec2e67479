// What the benchmarks that start Zr_Start.exe share: paths of the build,
// store files, waiting on the program's windows and reading its working set.
#pragma once

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench_support.h"
#include "core/text/unicode.h"

namespace wq::bench {

// A path of the build (a Unix path under Wine) as the program sees it.
inline std::wstring BuildPath(const char* path) {
    std::wstring wide = Utf8ToWide(path);
    if (!wide.empty() && wide[0] == L'/') {
        wide.insert(0, L"Z:");
        std::replace(wide.begin(), wide.end(), L'/', L'\\');
    }
    return wide;
}

// Polls quickly: the figures are tens of milliseconds.
inline bool WaitUntil(const std::function<bool()>& done, double timeoutMs = 30000) {
    Clock::time_point start = Clock::now();
    while (!done()) {
        if (Milliseconds(start) > timeoutMs) return false;
        Sleep(1);
    }
    return true;
}

// As the program writes its INI files: UTF-16LE with a byte-order mark.
inline void PutIni(const std::wstring& path, const std::wstring& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(std::filesystem::path(path), std::ios::binary)
        << "\xFF\xFE" << WideToUtf16Le(text);
}

inline HWND VisibleWindow(const wchar_t* className, DWORD processId) {
    for (HWND window = FindWindowExW(nullptr, nullptr, className, nullptr); window;
         window = FindWindowExW(nullptr, window, className, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId && IsWindowVisible(window)) return window;
    }
    return nullptr;
}

// A program started in a folder; given five seconds to end when it goes.
class Program {
  public:
    Program(const std::wstring& commandLine, const std::wstring& folder) {
        std::wstring line = commandLine;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                       &startup, &info_);
    }
    ~Program() {
        if (!info_.hProcess) return;
        if (WaitForSingleObject(info_.hProcess, 5000) == WAIT_TIMEOUT)
            TerminateProcess(info_.hProcess, 0);
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return info_.hProcess != nullptr; }
    DWORD Id() const { return info_.dwProcessId; }
    HWND WaitForWindow(const wchar_t* className, double timeoutMs = 30000) const {
        HWND found = nullptr;
        WaitUntil([&] { return (found = VisibleWindow(className, info_.dwProcessId)) != nullptr; },
                  timeoutMs);
        return found;
    }
    double WorkingSetKiB() const {
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof(counters);
        GetProcessMemoryInfo(info_.hProcess, &counters, sizeof(counters));
        return static_cast<double>(counters.WorkingSetSize) / 1024.0;
    }

  private:
    PROCESS_INFORMATION info_{};
};

}  // namespace wq::bench
