// The main window against the platform's floor (floor_app.exe, a window with
// a list view and nothing else): opening a list of 256 items with icons,
// starting up with a store of 64 bars of 16 lists, and the working set after
// the first show and after a later show's trim. Prints "name: value unit" and
// "name: ratio X.XX".
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "program_driver.h"
#include "core/text/unicode.h"
#include "ui/zr_form_ids.h"

namespace {

using wq::bench::BuildPath;
using wq::bench::Figure;
using wq::bench::Median;
using wq::bench::Program;
using wq::bench::PutIni;
using wq::bench::Ratio;
using wq::bench::WaitUntil;

// Measures Zr_Start.exe against floor_app.exe on one generated program folder. Store builds the
// folder once and removes it when destroyed; ListOpen keeps one instance of each program running
// and times opening the 256-item list through the side bar's keyboard against a WM_APP fill of the
// floor's view; StartUps starts both programs afresh each round, timing until the first visible
// window and reading working sets. main prints each median of nine rounds and the
// program-over-floor ratio.
constexpr int kRounds = 9;
constexpr int kBigList = 256;

// Milliseconds since the steady clock's epoch, so the difference of two calls is an elapsed time.
double Now() {
    return std::chrono::duration<double, std::milli>(wq::bench::Clock::now().time_since_epoch())
        .count();
}

int ItemCount(HWND list) {
    return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

// A program folder with Zr_Start.exe: bar 常用 with the lists 大 (256 items
// whose targets are real programs with icons) and 小; 64 further bars of 16
// lists each.
class Store {
  public:
    // Removing the folder first discards files from an earlier run; Config.ini sets Monitoring=0
    // next to the copied Monitoring.dll.
    Store() {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        folder_ = std::wstring(temp) + L"wq_main_window_bench\\";
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ + L"TextFile");
        CopyFileW(BuildPath(WQ_ZR_START_EXE).c_str(), (folder_ + L"Zr_Start.exe").c_str(), FALSE);
        CopyFileW(BuildPath(WQ_MONITORING_DLL).c_str(), (folder_ + L"Monitoring.dll").c_str(),
                  FALSE);
        PutIni(folder_ + L"TextFile\\Config.ini", L"[ZRFORM]\r\nMonitoring=0\r\nBformXy=0\r\n");
        WriteLists();
    }
    ~Store() {
        std::error_code ignored;
        // The error_code form keeps the destructor from throwing when removal fails.
        std::filesystem::remove_all(folder_, ignored);
    }
    const std::wstring& Folder() const { return folder_; }
    std::wstring ListFile() const { return folder_ + L"TextFile\\常用_List.ini"; }

  private:
    void WriteLists() {
        // Programs with icons of their own: copies of the program under many names.
        std::wstring big;
        // Sixteen copies app0 to app15 serve all 256 items through i % 16, so item 37 points at
        // app5.exe; the copies are made in the first sixteen iterations.
        for (int i = 0; i < kBigList; ++i) {
            std::wstring target = folder_ + L"apps\\app" + std::to_wstring(i % 16) + L".exe";
            if (i < 16) {
                std::filesystem::create_directories(folder_ + L"apps");
                CopyFileW((folder_ + L"Zr_Start.exe").c_str(), target.c_str(), FALSE);
            }
            big += L"程序" + std::to_wstring(i) + L"=" + target + L"\r\n";
        }
        // 常用_List.ini holds section 大 with the 256 items and 小 with one item.
        PutIni(ListFile(), L"[大]\r\n" + big + L"[小]\r\n一=C:\\windows\\notepad.exe\r\n");
        std::wstring lists = L"[BarList]\r\n常用=常用_List.ini\r\n";
        std::wstring bars = L"[常用]\r\n大=大\r\n小=小\r\n";
        // The 64 bars 大项0 to 大项63 each get a list file of 16 one-item sections 列表0 to 列表15, 1,024
        // lists beyond those of 常用.
        for (int bar = 0; bar < 64; ++bar) {
            std::wstring name = L"大项" + std::to_wstring(bar);
            lists += name + L"=" + name + L"_List.ini\r\n";
            bars += L"[" + name + L"]\r\n";
            std::wstring sections;
            for (int list = 0; list < 16; ++list) {
                std::wstring listName = L"列表" + std::to_wstring(list);
                bars += listName + L"=" + listName + L"\r\n";
                sections += L"[" + listName + L"]\r\n项=C:\\windows\\notepad.exe\r\n";
            }
            PutIni(folder_ + L"TextFile\\" + name + L"_List.ini", sections);
        }
        PutIni(folder_ + L"TextFile\\Lists.ini", lists + bars);
    }

    std::wstring folder_;
};

// The side bar's keyboard: Home is the first bar, Down its lists, Enter opens.
void OpenFromSideBar(HWND sideBar, int entry) {
    // Home, then entry + 1 presses of Down: entry 0 selects 大, the first list of 常用, and entry 1
    // selects 小. Enter is posted, so the call returns before the list loads.
    SendMessageW(sideBar, WM_KEYDOWN, VK_HOME, 0);
    for (int i = 0; i <= entry; ++i) SendMessageW(sideBar, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(sideBar, WM_KEYDOWN, VK_RETURN, 0);
}

struct Pair {
    double program;
    double floor;
};

// Rounds alternate between the program and the floor, so that both meet the
// same load of a busy machine.
Pair ListOpen(const Store& store) {
    Program program(L"\"" + store.Folder() + L"Zr_Start.exe\"", store.Folder());
    HWND main = program.WaitForWindow(L"TZr_Form");
    HWND sideBar = GetDlgItem(main, IDC_BUTTONS_BAR);
    HWND list = GetDlgItem(main, IDC_FILE_LIST);
    // A list counts as loaded once the view holds the expected rows and the side bar is enabled
    // again.
    auto loaded = [&](int rows) {
        WaitUntil([&] { return ItemCount(list) == rows && IsWindowEnabled(sideBar); });
    };
    // The floor is given the same list file and section 大, so its fill reads the same 256 items.
    Program floor(L"\"" + BuildPath(WQ_FLOOR_APP_EXE) + L"\" \"" + store.ListFile() + L"\" 大",
                  store.Folder());
    HWND floorWindow = floor.WaitForWindow(L"WqFloorApp");
    HWND floorList = FindWindowExW(floorWindow, nullptr, WC_LISTVIEWW, nullptr);

    std::vector<double> programTimes, floorTimes;
    for (int round = 0; round < kRounds; ++round) {
        // Opening 小 first means each timed open of 大 replaces a one-row view instead of finding
        // its 256 rows already there.
        OpenFromSideBar(sideBar, 1);
        loaded(1);
        double start = Now();
        OpenFromSideBar(sideBar, 0);
        loaded(kBigList);
        // The rows on screen drawn, icons included.
        UpdateWindow(list);
        programTimes.push_back(Now() - start);

        // The floor's view is emptied before timing, so the wait for 256 rows sees only the new
        // fill.
        SendMessageW(floorList, LVM_DELETEALLITEMS, 0, 0);
        start = Now();
        PostMessageW(floorWindow, WM_APP, 0, 0);
        WaitUntil([&] { return ItemCount(floorList) == kBigList; });
        UpdateWindow(floorList);
        floorTimes.push_back(Now() - start);
    }
    // Exits are posted; each Program destructor then waits up to five seconds and ends any process
    // still running.
    PostMessageW(main, WM_COMMAND, IDM_EXIT, 0);
    PostMessageW(floorWindow, WM_CLOSE, 0, 0);
    return {Median(programTimes), Median(floorTimes)};
}

struct StartUp {
    Pair ms;
    Pair firstShowKiB;
    Pair trimmedKiB;
};

StartUp StartUps(const Store& store) {
    std::vector<double> times, firstShow, trimmed, floorTimes, floorWorkingSets;
    for (int round = 0; round < kRounds; ++round) {
        double start = Now();
        {
            Program program(L"\"" + store.Folder() + L"Zr_Start.exe\"", store.Folder());
            HWND main = program.WaitForWindow(L"TZr_Form");
            times.push_back(Now() - start);
            // The working set is read one second after the window is first found visible.
            Sleep(1000);
            firstShow.push_back(program.WorkingSetKiB());
            // Hidden to the tray and shown again: the show trims.
            PostMessageW(main, WM_ZR_TRAY_ICON, 1, WM_LBUTTONDOWN);
            WaitUntil([&] { return !IsWindowVisible(main); });
            PostMessageW(main, WM_ZR_TRAY_ICON, 1, WM_LBUTTONDOWN);
            WaitUntil([&] { return IsWindowVisible(main) != FALSE; });
            Sleep(1000);
            trimmed.push_back(program.WorkingSetKiB());
            PostMessageW(main, WM_COMMAND, IDM_EXIT, 0);
        }
        start = Now();
        // Started without arguments, the floor's view stays empty; its time runs to its first
        // visible window.
        Program floor(L"\"" + BuildPath(WQ_FLOOR_APP_EXE) + L"\"", store.Folder());
        HWND window = floor.WaitForWindow(L"WqFloorApp");
        floorTimes.push_back(Now() - start);
        Sleep(1000);
        floorWorkingSets.push_back(floor.WorkingSetKiB());
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    // The floor is measured only once per round, so one median is the base of both working-set
    // ratios.
    double floorWorkingSet = Median(floorWorkingSets);
    return {{Median(times), Median(floorTimes)},
            {Median(firstShow), floorWorkingSet},
            {Median(trimmed), floorWorkingSet}};
}

}  // namespace

int main() {
    Store store;
    Pair open = ListOpen(store);
    Figure("main_window_list_open_256", open.program, "ms");
    Figure("main_window_list_open_256_floor", open.floor, "ms");
    Ratio("main_window_list_open_256", open.program, open.floor);

    StartUp startUp = StartUps(store);
    Figure("main_window_startup_64x16", startUp.ms.program, "ms");
    Figure("main_window_startup_floor", startUp.ms.floor, "ms");
    Ratio("main_window_startup_64x16", startUp.ms.program, startUp.ms.floor);
    Figure("main_window_working_set_first_show", startUp.firstShowKiB.program, "KiB");
    Figure("main_window_working_set_after_trim", startUp.trimmedKiB.program, "KiB");
    Figure("main_window_working_set_floor", startUp.firstShowKiB.floor, "KiB");
    Ratio("main_window_working_set_first_show", startUp.firstShowKiB.program,
          startUp.firstShowKiB.floor);
    Ratio("main_window_working_set_after_trim", startUp.trimmedKiB.program,
          startUp.trimmedKiB.floor);
    std::fflush(stdout);
    return 0;
}
