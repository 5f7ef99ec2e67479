// The program at scale: generated stores of 10,000 and 100,000 items in 64
// bars of 16 lists of uneven sizes (列表3 of 大项0 holds one item in twenty,
// the largest by far), and the starter store of the program folder. For each
// store: start-up to the main window against the floor (floor_app.exe),
// opening the largest list, the search (plain and pinyin), the batch-add
// page's bar and list boxes, opening every list once, the working set against
// the floor, and backup and restore of the whole store through the menu.
// While the program works, a probe thread measures how long its window leaves
// WM_NULL without an answer ("<op>_max_unresponsive"). Growth from 10,000 to
// 100,000 items is linear or better when its ratio is at most 10.
// Prints "name: value unit" and "name: ratio X.XX".
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "program_driver.h"
#include "ui/add_form/add_form_ids.h"
#include "ui/add_form/batch_add_page_ids.h"
#include "ui/zr_form_ids.h"
#include "window_driver.h"

namespace {

using wq::bench::BuildPath;
using wq::bench::Clock;
using wq::bench::Figure;
using wq::bench::Median;
using wq::bench::Milliseconds;
using wq::bench::Program;
using wq::bench::Ratio;
using wq::bench::ResponsivenessProbe;
using wq::bench::WaitUntil;

constexpr int kBars = 64;
constexpr int kLists = 16;
constexpr int kLargestList = 3;  // in bar 0; its neighbour 4 is small
constexpr int kStartUpRounds = 11;  // starts vary by up to 1.5x on a small machine
constexpr int kRounds = 3;
constexpr double kTimeoutMs = 60000;

using ListSizes = std::vector<std::vector<int>>;

// One item in twenty in the largest list; the rest spread over the other
// lists by weights 1 to 13, so that lists opened one after the other never
// hold the same number of items.
ListSizes UnevenSizes(int total) {
    const int largest = total / 20;
    const int rest = total - largest;
    auto weight = [](int index) { return 1 + index * 7 % 13; };
    int weights = 0;
    for (int index = 0; index < kBars * kLists; ++index) weights += weight(index);
    ListSizes sizes(kBars, std::vector<int>(kLists));
    int placed = 0;
    for (int bar = 0; bar < kBars; ++bar) {
        for (int list = 0; list < kLists; ++list) {
            if (bar == 0 && list == kLargestList) continue;
            int size = static_cast<int>(static_cast<long long>(rest) * weight(bar * kLists + list) /
                                        weights);
            sizes[bar][list] = size;
            placed += size;
        }
    }
    sizes[0][kLargestList] = total - placed;
    return sizes;
}

struct StoreFolder {
    std::wstring folder;
    ListSizes sizes;  // empty for the starter store
};

StoreFolder GeneratedStore(int total) {
    std::wstring folder = wq::bench::BenchFolder(L"wq_scale_bench_" + std::to_wstring(total));
    std::filesystem::remove_all(std::filesystem::path(folder) / L"TextFile");
    wq::bench::InstallProgram(folder);
    ListSizes sizes = UnevenSizes(total);
    wq::bench::WriteGeneratedStore(folder, sizes);
    return {folder, sizes};
}

// The program folder as the build makes it, starter store included, in a copy
// that the program may change.
StoreFolder StarterStore() {
    std::wstring folder = wq::bench::BenchFolder(L"wq_scale_bench_starter");
    std::filesystem::remove_all(folder);
    std::filesystem::copy(BuildPath(WQ_DIST_DIR), folder, std::filesystem::copy_options::recursive);
    return {folder + L"\\", {}};
}

Program StartProgram(const std::wstring& folder) {
    return Program(L"\"" + folder + L"Zr_Start.exe\"", folder);
}

HWND SideBar(HWND main) {
    return GetDlgItem(main, IDC_BUTTONS_BAR);
}
HWND FileList(HWND main) {
    return GetDlgItem(main, IDC_FILE_LIST);
}

int ItemCount(HWND list) {
    return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
}

// Shown, with the side bar enabled: no list load is running.
bool Ready(HWND main) {
    return IsWindowVisible(main) && IsWindowEnabled(SideBar(main));
}

struct Timed {
    double ms = -1;
    double maxUnresponsiveMs = -1;
};

struct StartUp {
    Timed program, floor;
    double workingSetKiB = 0, floorWorkingSetKiB = 0;
};

// From CreateProcess until the main window shows and is ready; the working
// set once the start-up timer (two seconds) has run. Rounds alternate with
// the floor, so both meet the same load of a busy machine.
StartUp MeasureStartUp(const std::wstring& folder) {
    std::vector<double> times, floorTimes, sets, floorSets;
    double unresponsive = 0;
    for (int round = 0; round < kStartUpRounds; ++round) {
        Clock::time_point start = Clock::now();
        {
            Program program = StartProgram(folder);
            HWND main = nullptr;
            WaitUntil([&] { return (main = program.TopWindow(L"TZr_Form", false)) != nullptr; },
                      kTimeoutMs);
            if (!main) return {};
            ResponsivenessProbe probe(main);
            if (!WaitUntil([&] { return Ready(main); }, kTimeoutMs)) return {};
            times.push_back(Milliseconds(start));
            Sleep(2500);
            unresponsive = std::max(unresponsive, probe.Stop());
            sets.push_back(program.WorkingSetKiB());
            PostMessageW(main, WM_COMMAND, IDM_EXIT, 0);
        }
        start = Clock::now();
        Program floor(L"\"" + BuildPath(WQ_FLOOR_APP_EXE) + L"\"", folder);
        HWND window = floor.WaitForWindow(L"WqFloorApp");
        floorTimes.push_back(Milliseconds(start));
        Sleep(2500);
        floorSets.push_back(floor.WorkingSetKiB());
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    return {
        {Median(times), unresponsive}, {Median(floorTimes), 0}, Median(sets), Median(floorSets)};
}

// The side bar's keyboard: Home is the first bar, Right opens a bar, Down
// goes through its lists, Enter opens one.
void Key(HWND sideBar, WPARAM key) {
    SendMessageW(sideBar, WM_KEYDOWN, key, 0);
}

bool OpenFirstBarList(HWND main, int list, int rows) {
    HWND sideBar = SideBar(main);
    Key(sideBar, VK_HOME);
    Key(sideBar, VK_RIGHT);
    for (int i = 0; i <= list; ++i) Key(sideBar, VK_DOWN);
    PostMessageW(sideBar, WM_KEYDOWN, VK_RETURN, 0);
    return WaitUntil([&] { return ItemCount(FileList(main)) == rows && Ready(main); }, kTimeoutMs);
}

// From Enter on 列表3 of the first bar until its rows are in the view and
// those in sight drawn.
Timed MeasureLargestList(HWND main, const ListSizes& sizes) {
    std::vector<double> times;
    double unresponsive = 0;
    for (int round = 0; round < kRounds; ++round) {
        if (!OpenFirstBarList(main, kLargestList + 1, sizes[0][kLargestList + 1])) return {};
        Clock::time_point start = Clock::now();
        ResponsivenessProbe probe(main);
        if (!OpenFirstBarList(main, kLargestList, sizes[0][kLargestList])) return {};
        UpdateWindow(FileList(main));
        times.push_back(Milliseconds(start));
        unresponsive = std::max(unresponsive, probe.Stop());
    }
    return {Median(times), unresponsive};
}

// Every list of every bar, in the side bar's order, each until its rows are
// in the view.
Timed MeasureEveryList(HWND main, const ListSizes& sizes) {
    HWND sideBar = SideBar(main);
    Clock::time_point start = Clock::now();
    ResponsivenessProbe probe(main);
    Key(sideBar, VK_HOME);
    for (int bar = 0; bar < kBars; ++bar) {
        Key(sideBar, VK_RIGHT);
        for (int list = 0; list < kLists; ++list) {
            Key(sideBar, VK_DOWN);
            PostMessageW(sideBar, WM_KEYDOWN, VK_RETURN, 0);
            int rows = sizes[bar][list];
            if (!WaitUntil([&] { return ItemCount(FileList(main)) == rows && Ready(main); },
                           kTimeoutMs))
                return {};
        }
        Key(sideBar, VK_DOWN);
    }
    return {Milliseconds(start), probe.Stop()};
}

struct Search {
    Timed cold;
    double warmMs = -1;
};

Search MeasureSearch(HWND main, const std::wstring& folder, const std::wstring& query) {
    wq::ListSearch engine(folder);
    int hits = wq::bench::EngineSearch(engine, query);
    Search search;
    {
        ResponsivenessProbe probe(main);
        search.cold.ms = wq::bench::TimeProgramSearch(main, query, hits);
        search.cold.maxUnresponsiveMs = probe.Stop();
    }
    std::vector<double> warm;
    for (int round = 0; round < kRounds; ++round)
        warm.push_back(wq::bench::TimeProgramSearch(main, query, hits));
    search.warmMs = Median(warm);
    return search;
}

// 添加新启动 ▸ 批量添加 ▸ 应用: from the command until the page's bar box
// holds every bar and its list box the first bar's lists.
Timed MeasureAddDialog(const Program& program, HWND main) {
    std::vector<double> times;
    double unresponsive = 0;
    for (int round = 0; round < kRounds; ++round) {
        Clock::time_point start = Clock::now();
        ResponsivenessProbe probe(main);
        PostMessageW(main, WM_COMMAND, IDM_BATCH_FILE, 0);
        HWND form = nullptr;
        bool filled = WaitUntil(
            [&] {
                form = program.TopWindow(L"TAddForm", true);
                if (!form) return false;
                HWND page = GetDlgItem(form, IDC_ADD_PAGE_FIRST + 1);
                return SendMessageW(GetDlgItem(page, IDC_SECLIST_), CB_GETCOUNT, 0, 0) == kBars &&
                       SendMessageW(GetDlgItem(page, IDC_VALLIST), CB_GETCOUNT, 0, 0) == kLists;
            },
            kTimeoutMs);
        if (!filled) return {};
        times.push_back(Milliseconds(start));
        unresponsive = std::max(unresponsive, probe.Stop());
        SendMessageW(form, WM_CLOSE, 0, 0);
        WaitUntil([&] { return !IsWindowVisible(form) && IsWindowEnabled(main); });
    }
    return {Median(times), unresponsive};
}

// 备份配置文件 and 加载配置文件 through the menu: from OK in the file dialog
// until the message box that tells how it went.
Timed MeasureStoreCommand(const Program& program, HWND main, UINT command,
                          const std::wstring& archive, const std::wstring& said,
                          const std::function<void()>& before) {
    std::vector<double> times;
    double unresponsive = 0;
    for (int round = 0; round < kRounds; ++round) {
        before();
        PostMessageW(main, WM_COMMAND, command, 0);
        if (!wq::WaitForVisibleWindow(L"#32770", program.Id())) return {};
        Clock::time_point start = Clock::now();
        ResponsivenessProbe probe(main);
        if (!wq::ChooseFile(program.Id(), archive) ||
            !WaitUntil([&] { return program.TopWindow(L"#32770", true) != nullptr; }, kTimeoutMs))
            return {};
        times.push_back(Milliseconds(start));
        unresponsive = std::max(unresponsive, probe.Stop());
        wq::MessageBoxSeen box = wq::WaitForMessageBox(program.Id());
        bool told = std::any_of(box.texts.begin(), box.texts.end(),
                                [&](const std::wstring& text) { return text.starts_with(said); });
        if (!told || !wq::Answer(box, IDOK)) return {};
    }
    return {Median(times), unresponsive};
}

struct Scale {
    int items = 0;
    StartUp startUp;
    Timed largestList, everyList, addDialog, backup, restore;
    Search plain, pinyin;
    double everyListWorkingSetKiB = 0;
};

void MeasureProgramAt(const StoreFolder& store, Scale& scale) {
    Program program = StartProgram(store.folder);
    HWND main = program.WaitForWindow(L"TZr_Form", kTimeoutMs);
    if (!main || !WaitUntil([&] { return Ready(main); }, kTimeoutMs)) return;
    scale.largestList = MeasureLargestList(main, store.sizes);
    scale.plain = MeasureSearch(main, store.folder, L"q42");
    scale.pinyin = MeasureSearch(main, store.folder, L"jsb");
    scale.addDialog = MeasureAddDialog(program, main);
    scale.everyList = MeasureEveryList(main, store.sizes);
    Sleep(1000);
    scale.everyListWorkingSetKiB = program.WorkingSetKiB();
    // A fresh archive each time: an archive already there is updated.
    const std::wstring archive = store.folder + L"store.wqibu";
    scale.backup = MeasureStoreCommand(program, main, IDM_BACKUP_INI, archive,
                                       L"配置已备份到 " + archive + L"。",
                                       [&] { DeleteFileW(archive.c_str()); });
    scale.restore = MeasureStoreCommand(program, main, IDM_LOAD_INI, archive,
                                        L"配置已从 " + archive + L" 加载。", [] {});
    PostMessageW(main, WM_COMMAND, IDM_EXIT, 0);
}

Scale MeasureScale(int items) {
    Scale scale;
    scale.items = items;
    StoreFolder store = GeneratedStore(items);
    scale.startUp = MeasureStartUp(store.folder);
    MeasureProgramAt(store, scale);
    return scale;
}

std::string Name(const char* what, const std::string& items, const char* suffix = "") {
    return "scale_" + std::string(what) + "_" + items + suffix;
}

void ReportTimed(const char* what, const std::string& items, const Timed& timed) {
    Figure(Name(what, items).c_str(), timed.ms, "ms");
    Figure(Name(what, items, "_max_unresponsive").c_str(), timed.maxUnresponsiveMs, "ms");
}

void ReportStartUp(const std::string& items, const StartUp& startUp) {
    ReportTimed("startup", items, startUp.program);
    Figure(Name("startup_floor", items).c_str(), startUp.floor.ms, "ms");
    Ratio(Name("startup", items, "_vs_floor").c_str(), startUp.program.ms, startUp.floor.ms);
    Figure(Name("working_set_startup", items).c_str(), startUp.workingSetKiB, "KiB");
    Figure(Name("working_set_floor", items).c_str(), startUp.floorWorkingSetKiB, "KiB");
    Ratio(Name("working_set_startup", items, "_vs_floor").c_str(), startUp.workingSetKiB,
          startUp.floorWorkingSetKiB);
}

void ReportScale(const Scale& scale) {
    const std::string items = std::to_string(scale.items);
    ReportStartUp(items, scale.startUp);
    ReportTimed("open_largest_list", items, scale.largestList);
    ReportTimed("search_plain_cold", items, scale.plain.cold);
    Figure(Name("search_plain_warm", items).c_str(), scale.plain.warmMs, "ms");
    ReportTimed("search_pinyin_cold", items, scale.pinyin.cold);
    Figure(Name("search_pinyin_warm", items).c_str(), scale.pinyin.warmMs, "ms");
    ReportTimed("add_dialog_boxes", items, scale.addDialog);
    ReportTimed("open_every_list", items, scale.everyList);
    Figure(Name("working_set_every_list", items).c_str(), scale.everyListWorkingSetKiB, "KiB");
    Ratio(Name("working_set_every_list", items, "_vs_floor").c_str(), scale.everyListWorkingSetKiB,
          scale.startUp.floorWorkingSetKiB);
    ReportTimed("backup", items, scale.backup);
    ReportTimed("restore", items, scale.restore);
}

// Linear growth or better: at most 10 from ten times the items.
void Growth(const char* what, double small, double large) {
    Ratio(("scale_" + std::string(what) + "_growth_10000_to_100000_linear_at_most_10").c_str(),
          large, small);
}

}  // namespace

// "scale_bench starter" measures the starter store only; "scale_bench
// startup" the start-up with each store.
int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    StoreFolder starter = StarterStore();
    StartUp starterStartUp = MeasureStartUp(starter.folder);
    ReportTimed("startup", "starter", starterStartUp.program);
    Figure("scale_startup_starter_floor", starterStartUp.floor.ms, "ms");
    Ratio("scale_startup_starter_vs_floor_goal_1.20", starterStartUp.program.ms,
          starterStartUp.floor.ms);
    Figure("scale_working_set_starter", starterStartUp.workingSetKiB, "KiB");
    Figure("scale_working_set_starter_floor", starterStartUp.floorWorkingSetKiB, "KiB");
    Ratio("scale_working_set_starter_vs_floor_goal_1.15", starterStartUp.workingSetKiB,
          starterStartUp.floorWorkingSetKiB);
    std::fflush(stdout);
    if (only == "starter") return 0;
    if (only == "startup") {
        for (int items : {10000, 100000})
            ReportStartUp(std::to_string(items), MeasureStartUp(GeneratedStore(items).folder));
        return 0;
    }

    Scale small = MeasureScale(10000);
    ReportScale(small);
    std::fflush(stdout);
    Scale large = MeasureScale(100000);
    ReportScale(large);
    Ratio("scale_startup_100000_vs_floor_goal_1.50", large.startUp.program.ms,
          large.startUp.floor.ms);
    Growth("startup", small.startUp.program.ms, large.startUp.program.ms);
    Growth("open_largest_list", small.largestList.ms, large.largestList.ms);
    Growth("search_plain_cold", small.plain.cold.ms, large.plain.cold.ms);
    Growth("search_pinyin_cold", small.pinyin.cold.ms, large.pinyin.cold.ms);
    Growth("add_dialog_boxes", small.addDialog.ms, large.addDialog.ms);
    Growth("open_every_list", small.everyList.ms, large.everyList.ms);
    Growth("backup", small.backup.ms, large.backup.ms);
    Growth("restore", small.restore.ms, large.restore.ms);
    std::printf("scale_max_unresponsive_goal: 200 ms\n");
    std::fflush(stdout);
    return 0;
}
