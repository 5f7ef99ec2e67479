// Shared by the tests of the companion modules: a fresh program folder holding
// the stand-in host (module_host.exe or module_host_bare.exe) with
// Monitoring.dll, FWDLL\Buoy.dll, Images\BUOY\WQBUOY.png and
// TextFile\Config.ini, a desktop folder to watch, and the host's record.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "build_path.h"
#include "core/text/unicode.h"

namespace wq {

// Polls until `probe` yields something, or gives up after the timeout.
template <class Probe>
auto WaitFor(Probe probe, DWORD timeoutMs = 15000) {
    DWORD start = GetTickCount();
    for (;;) {
        auto found = probe();
        if (found || GetTickCount() - start > timeoutMs) return found;
        Sleep(50);
    }
}

// One call the host recorded: "<call> <thread id> <argument>".
struct HostCall {
    std::string call;
    DWORD thread = 0;
    std::wstring argument;
};

class ModuleHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::wstring(temp) + L"wq_modules\\" + Utf8ToWide(info->name()) + L"\\";
        folder_ = root_ + L"宿主 程序\\";
        desktop_ = root_ + L"桌面 一\\";
        std::filesystem::remove_all(root_);
        for (const std::wstring& dir :
             {folder_ + L"TextFile", folder_ + L"FWDLL", folder_ + L"Images\\BUOY", desktop_})
            std::filesystem::create_directories(dir);
        Copy(WQ_MODULE_HOST_EXE, L"module_host.exe");
        Copy(WQ_MODULE_HOST_BARE_EXE, L"module_host_bare.exe");
        Copy(WQ_MONITORING_DLL, L"Monitoring.dll");
        Copy(WQ_BUOY_DLL, L"FWDLL\\Buoy.dll");
        Copy(WQ_BUOY_PICTURE, L"Images\\BUOY\\WQBUOY.png");
        Copy(WQ_SMALL_BUOY_PICTURE, L"Images\\BUOY\\small.png");
        PutConfig(L"[Monitoring]\r\nDesktop1=" + desktop_ + L"\r\n");
    }

    void TearDown() override {
        StopHost();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    void Copy(const char* built, const std::wstring& relative) {
        ASSERT_TRUE(CopyFileW(BuildPath(built).c_str(), (folder_ + relative).c_str(), FALSE))
            << WideToUtf8(relative);
    }

    static void PutFile(const std::wstring& path, const std::string& bytes) {
        std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
    }
    static std::string GetFile(const std::wstring& path) {
        std::ifstream in(std::filesystem::path(path), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::wstring ConfigPath() const { return folder_ + L"TextFile\\Config.ini"; }
    // As the program writes its INI files: UTF-16LE with a byte-order mark.
    void PutConfig(const std::wstring& text) const {
        PutFile(ConfigPath(), "\xFF\xFE" + WideToUtf16Le(text));
    }

    // Starts the host from the folder above its own and waits for its window.
    void StartHost(bool withExports = true) {
        std::wstring exe = folder_ + (withExports ? L"module_host.exe" : L"module_host_bare.exe");
        std::wstring commandLine = L"\"" + exe + L"\" \"" + RecordPath() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        ASSERT_TRUE(CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, root_.c_str(), &startup, &host_));
        hostWindow_ = WaitFor([&] { return TopLevelWindow(L"WqModuleHost"); });
        ASSERT_NE(hostWindow_, nullptr) << "the host did not start";
    }

    void StopHost() {
        if (!host_.hProcess) return;
        TerminateProcess(host_.hProcess, 0);
        WaitForSingleObject(host_.hProcess, 5000);
        CloseHandle(host_.hThread);
        CloseHandle(host_.hProcess);
        host_ = {};
    }

    // Closes the host's window, which ends its message loop and the process;
    // the exit code, or empty when it did not end.
    std::optional<DWORD> CloseHost() const {
        PostMessageW(hostWindow_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(host_.hProcess, 10000) != WAIT_OBJECT_0) return std::nullopt;
        DWORD code = 0;
        GetExitCodeProcess(host_.hProcess, &code);
        return code;
    }

    bool HostRunning() const { return WaitForSingleObject(host_.hProcess, 0) == WAIT_TIMEOUT; }

    // Runs a command on the host's main thread and returns its reply; empty
    // when the host did not answer.
    std::optional<LRESULT> Send(const std::wstring& command) const {
        COPYDATASTRUCT data{0, static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)),
                            const_cast<wchar_t*>(command.c_str())};
        DWORD_PTR reply = 0;
        if (!SendMessageTimeoutW(hostWindow_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                 SMTO_ABORTIFHUNG, 10000, &reply))
            return std::nullopt;
        return static_cast<LRESULT>(reply);
    }

    // A top-level window of the class that belongs to the host.
    HWND TopLevelWindow(const wchar_t* className) const {
        struct Search {
            const wchar_t* className;
            DWORD processId;
            HWND found;
        } search{className, host_.dwProcessId, nullptr};
        EnumWindows(
            [](HWND window, LPARAM param) -> BOOL {
                auto& s = *reinterpret_cast<Search*>(param);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                wchar_t name[64] = {};
                GetClassNameW(window, name, 64);
                if (owner != s.processId || std::wcscmp(name, s.className) != 0) return TRUE;
                s.found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    std::wstring RecordPath() const { return root_ + L"host record.txt"; }

    std::vector<HostCall> Calls() const {
        std::vector<HostCall> calls;
        std::istringstream lines(GetFile(RecordPath()));
        for (std::string line; std::getline(lines, line);) {
            HostCall call;
            std::istringstream fields(line);
            fields >> call.call >> call.thread;
            std::string rest;
            std::getline(fields, rest);
            call.argument = Utf8ToWide(rest.empty() ? rest : rest.substr(1));
            calls.push_back(call);
        }
        return calls;
    }

    std::vector<HostCall> CallsOf(const std::string& name) const {
        std::vector<HostCall> found;
        for (const HostCall& call : Calls())
            if (call.call == name) found.push_back(call);
        return found;
    }

    DWORD HostMainThread() const { return host_.dwThreadId; }

    std::wstring root_;
    std::wstring folder_;
    std::wstring desktop_;
    PROCESS_INFORMATION host_{};
    HWND hostWindow_ = nullptr;
};

}  // namespace wq
