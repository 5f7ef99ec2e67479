// What the benchmarks that start Zr_Start.exe share: paths of the build,
// store files, generated stores, waiting on the program's windows, timing its
// search, probing whether it answers and reading its working set.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "core/search/item_name_matcher.h"
#include "core/search/list_search.h"
#include "core/text/unicode.h"
#include "ui/zr_form_ids.h"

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

inline HWND ProcessWindow(const wchar_t* className, DWORD processId, bool visible) {
    for (HWND window = FindWindowExW(nullptr, nullptr, className, nullptr); window;
         window = FindWindowExW(nullptr, window, className, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId && (!visible || IsWindowVisible(window))) return window;
    }
    return nullptr;
}

inline HWND VisibleWindow(const wchar_t* className, DWORD processId) {
    return ProcessWindow(className, processId, true);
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
        // Ended for good before the next program starts, which would
        // otherwise meet this one as its running instance.
        if (WaitForSingleObject(info_.hProcess, 5000) == WAIT_TIMEOUT) {
            TerminateProcess(info_.hProcess, 0);
            WaitForSingleObject(info_.hProcess, 5000);
        }
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return info_.hProcess != nullptr; }
    DWORD Id() const { return info_.dwProcessId; }
    // The first top-level window of the class; with `visible`, the first one shown.
    HWND TopWindow(const wchar_t* className, bool visible) const {
        return ProcessWindow(className, info_.dwProcessId, visible);
    }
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

// Zr_Start.exe and its monitoring module copied into a program folder whose
// configuration keeps the desktop monitoring off.
inline void InstallProgram(const std::wstring& folder) {
    std::filesystem::create_directories(folder + L"TextFile");
    CopyFileW(BuildPath(WQ_ZR_START_EXE).c_str(), (folder + L"Zr_Start.exe").c_str(), FALSE);
    CopyFileW(BuildPath(WQ_MONITORING_DLL).c_str(), (folder + L"Monitoring.dll").c_str(), FALSE);
    PutIni(folder + L"TextFile\\Config.ini", L"[ZRFORM]\r\nMonitoring=0\r\nBformXy=0\r\n");
}

inline std::wstring TwoDigits(int n) {
    return std::wstring(1, static_cast<wchar_t>(L'0' + n / 10)) +
           static_cast<wchar_t>(L'0' + n % 10);
}

// Item k of a generated store: 记事本 in one name of a hundred, the code Qnn
// in another one of a hundred, so that "jsb" and "q42" each find 1%.
inline std::wstring GeneratedItemName(int k) {
    static const wchar_t* const kWords[] = {L"浏览器", L"画图",     L"终端", L"音乐播放", L"视频",
                                            L"邮件",   L"文件管理", L"截图", L"词典",     L"地图",
                                            L"天气",   L"日历",     L"相机", L"照片",     L"游戏",
                                            L"设置",   L"下载",     L"录音", L"翻译"};
    std::wstring word = k % 100 == 37 ? L"记事本" : kWords[k % 19];
    return word + L"-Q" + TwoDigits(k / 3 % 100) + L"-" + std::to_wstring(k);
}

inline std::wstring GeneratedBarName(int bar) {
    return L"大项" + std::to_wstring(bar);
}
inline std::wstring GeneratedListName(int list) {
    return L"列表" + std::to_wstring(list);
}

// The store of a program folder: bar b holds listSizes[b].size() lists, list
// l of it listSizes[b][l] items with arguments on every fourth.
inline void WriteGeneratedStore(const std::wstring& folder,
                                const std::vector<std::vector<int>>& listSizes) {
    std::wstring lists = L"[BarList]\r\n", bars;
    int k = 0;
    for (size_t bar = 0; bar < listSizes.size(); ++bar) {
        std::wstring name = GeneratedBarName(static_cast<int>(bar));
        lists += name + L"=" + name + L"_List.ini\r\n";
        bars += L"[" + name + L"]\r\n";
        std::wstring file;
        for (size_t list = 0; list < listSizes[bar].size(); ++list) {
            std::wstring listName = GeneratedListName(static_cast<int>(list));
            bars += listName + L"=" + listName + L"\r\n";
            file += L"[" + listName + L"]\r\n";
            for (int item = 0; item < listSizes[bar][list]; ++item, ++k) {
                std::wstring itemName = GeneratedItemName(k);
                file += itemName + L"=C:\\Program Files\\Wq Apps\\app" + std::to_wstring(k) +
                        L".exe\r\n";
                if (k % 4 == 0) file += L"A-" + itemName + L"=/n /x\r\n";
            }
        }
        PutIni(folder + L"TextFile\\" + name + L"_List.ini", file);
    }
    PutIni(folder + L"TextFile\\Lists.ini", lists + bars);
}

// The hits of the program's search engine over a program folder's store.
inline int EngineSearch(ListSearch& search, const std::wstring& query) {
    ItemNameMatcher matcher(query, true);
    std::vector<ItemRow> rows;
    SearchOutput output{[&](ItemRow row) { rows.push_back(std::move(row)); }, [] { return false; },
                        [](const std::wstring&) { return false; }};
    return search.SearchAllLists(matcher, output);
}

inline std::wstring ControlText(HWND control) {
    wchar_t text[256] = {};
    SendMessageW(control, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    return text;
}

// The search of the running program, from the click on 搜索 until the view
// holds every hit and the search has ended (its box emptied, its count
// shown); -1 when it did not end.
inline double TimeProgramSearch(HWND main, const std::wstring& query, int hits) {
    HWND panel = GetDlgItem(main, IDC_SEARCH_PANEL);
    HWND box = GetDlgItem(panel, IDC_SEARCH_EDIT);
    HWND info = GetDlgItem(panel, IDC_SEARCH_INFO);
    HWND list = GetDlgItem(main, IDC_FILE_LIST);
    std::wstring done = L"共找到Lunquo: " + std::to_wstring(hits) + L" 个.";
    SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(query.c_str()));
    Clock::time_point start = Clock::now();
    PostMessageW(panel, WM_COMMAND, MAKEWPARAM(IDC_SEARCH_BUTTON, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(panel, IDC_SEARCH_BUTTON)));
    bool ended = WaitUntil([&] {
        return ControlText(box).empty() && ControlText(info) == done &&
               SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == hits;
    });
    return ended ? Milliseconds(start) : -1.0;
}

// While it lives, a thread asks a window for WM_NULL every 10 ms and keeps
// the longest wait for the answer: how long the window's thread was busy.
class ResponsivenessProbe {
  public:
    explicit ResponsivenessProbe(HWND window) : window_(window), thread_([this] { Run(); }) {}
    ~ResponsivenessProbe() { Stop(); }
    ResponsivenessProbe(const ResponsivenessProbe&) = delete;
    ResponsivenessProbe& operator=(const ResponsivenessProbe&) = delete;

    // The longest wait in milliseconds.
    double Stop() {
        if (thread_.joinable()) {
            stop_ = true;
            thread_.join();
        }
        return longest_;
    }

  private:
    void Run() {
        while (!stop_) {
            Clock::time_point start = Clock::now();
            DWORD_PTR answer = 0;
            SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &answer);
            longest_ = std::max(longest_, Milliseconds(start));
            Sleep(10);
        }
    }

    HWND window_;
    std::atomic<bool> stop_ = false;
    double longest_ = 0;
    std::thread thread_;
};

}  // namespace wq::bench
