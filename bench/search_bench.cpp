// The item search over a store of 102,400 items (64 bars x 16 lists x 100
// items, Chinese names with a Latin code), with a plain query and a pinyin
// query that each match 1% of the names:
// - the engine in this process: a cold search (list files read) and a warm
//   one (the same search again), against the floor: every list file read
//   with the store engine and its names scanned with the plain rule;
// - the real program: from the search command to the last hit in the view,
//   first search after start and the same search again, and its working set
//   before and after.
// Prints "name: value unit" and "name: ratio X.XX".
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_support.h"
#include "program_driver.h"
#include "core/ini/my_ini.h"
#include "core/search/item_name_matcher.h"
#include "core/search/list_search.h"
#include "core/store/store.h"
#include "ui/zr_form_ids.h"

namespace {

using wq::bench::BuildPath;
using wq::bench::Clock;
using wq::bench::Figure;
using wq::bench::Median;
using wq::bench::Milliseconds;
using wq::bench::Program;
using wq::bench::PutIni;
using wq::bench::Ratio;
using wq::bench::WaitUntil;

constexpr int kBars = 64;
constexpr int kLists = 16;
constexpr int kItems = 100;
constexpr int kColdRounds = 5;
constexpr int kWarmRounds = 9;

const wchar_t* const kWords[] = {L"浏览器", L"画图",     L"终端", L"音乐播放", L"视频",
                                 L"邮件",   L"文件管理", L"截图", L"词典",     L"地图",
                                 L"天气",   L"日历",     L"相机", L"照片",     L"游戏",
                                 L"设置",   L"下载",     L"录音", L"翻译"};

std::wstring TwoDigits(int n) {
    return std::wstring(1, static_cast<wchar_t>(L'0' + n / 10)) +
           static_cast<wchar_t>(L'0' + n % 10);
}

// Item k: 记事本 in one name of a hundred, the code Qnn in another one of a hundred.
std::wstring ItemName(int k) {
    std::wstring word = k % 100 == 37 ? L"记事本" : kWords[k % 19];
    return word + L"-Q" + TwoDigits(k / 3 % 100) + L"-" + std::to_wstring(k);
}

class Store {
  public:
    Store() : folder_(wq::bench::BenchFolder(L"wq_search_bench")) {
        std::wstring lists = L"[BarList]\r\n", bars;
        int k = 0;
        for (int bar = 0; bar < kBars; ++bar) {
            std::wstring name = L"大项" + std::to_wstring(bar);
            lists += name + L"=" + name + L"_List.ini\r\n";
            bars += L"[" + name + L"]\r\n";
            std::wstring file;
            for (int list = 0; list < kLists; ++list) {
                std::wstring listName = L"列表" + std::to_wstring(list);
                bars += listName + L"=" + listName + L"\r\n";
                file += L"[" + listName + L"]\r\n";
                for (int item = 0; item < kItems; ++item, ++k) {
                    std::wstring itemName = ItemName(k);
                    file += itemName + L"=C:\\Program Files\\Wq Apps\\app" + std::to_wstring(k) +
                            L".exe\r\n";
                    if (k % 4 == 0) file += L"A-" + itemName + L"=/n /x\r\n";
                }
            }
            PutIni(folder_ + L"TextFile\\" + name + L"_List.ini", file);
        }
        PutIni(folder_ + L"TextFile\\Lists.ini", lists + bars);
        PutIni(folder_ + L"TextFile\\Config.ini", L"[ZRFORM]\r\nMonitoring=0\r\nBformXy=0\r\n");
        CopyFileW(BuildPath(WQ_ZR_START_EXE).c_str(), (folder_ + L"Zr_Start.exe").c_str(), FALSE);
        CopyFileW(BuildPath(WQ_MONITORING_DLL).c_str(), (folder_ + L"Monitoring.dll").c_str(),
                  FALSE);
    }
    const std::wstring& Folder() const { return folder_; }

  private:
    std::wstring folder_;
};

// The floor: each list file read with the store engine, each list's names
// scanned with the plain rule.
int FloorSearch(const std::wstring& folder, const std::wstring& upperQuery) {
    wq::TMyIni storeIni(folder + L"TextFile\\Lists.ini");
    int hits = 0;
    for (const std::wstring& bar : storeIni.ReadSection(wq::store::kBarList)) {
        wq::TMyIni listFile(folder + L"TextFile\\" + storeIni.ReadString(wq::store::kBarList, bar));
        for (const std::wstring& list : storeIni.ReadSection(bar)) {
            for (const std::wstring& name : listFile.ReadSection(list)) {
                if (wq::IsAuxiliaryKey(name)) continue;
                std::wstring upper = name;
                for (wchar_t& c : upper)
                    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
                if (upper.find(upperQuery) != std::wstring::npos) ++hits;
            }
        }
    }
    return hits;
}

int EngineSearch(wq::ListSearch& search, const std::wstring& query) {
    wq::ItemNameMatcher matcher(query, true);
    std::vector<wq::ItemRow> rows;
    wq::SearchOutput output{[&](wq::ItemRow row) { rows.push_back(std::move(row)); },
                            [] { return false; }, [](const std::wstring&) { return false; }};
    return search.SearchAllLists(matcher, output);
}

struct EngineFigures {
    int hits = 0;
    double cold = 0, warm = 0;
};

EngineFigures MeasureEngine(const std::wstring& folder, const std::wstring& query) {
    EngineFigures figures;
    std::vector<double> cold, warm;
    for (int round = 0; round < kColdRounds; ++round) {
        wq::ListSearch search(folder);
        Clock::time_point start = Clock::now();
        figures.hits = EngineSearch(search, query);
        cold.push_back(Milliseconds(start));
        if (round > 0) continue;
        for (int again = 0; again < kWarmRounds; ++again) {
            start = Clock::now();
            EngineSearch(search, query);
            warm.push_back(Milliseconds(start));
        }
    }
    figures.cold = Median(cold);
    figures.warm = Median(warm);
    return figures;
}

double MeasureFloor(const std::wstring& folder) {
    std::vector<double> times;
    int hits = 0;
    for (int round = 0; round < kColdRounds; ++round) {
        Clock::time_point start = Clock::now();
        hits = FloorSearch(folder, L"Q42");
        times.push_back(Milliseconds(start));
    }
    std::printf("search_floor_hits: %d hits\n", hits);
    return Median(times);
}

std::wstring TextOf(HWND control) {
    wchar_t text[256] = {};
    SendMessageW(control, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    return text;
}

struct ProgramFigures {
    double cold = -1, warm = -1;
    double workingSetBeforeKiB = 0, workingSetAfterKiB = 0;
};

// From the click on 搜索 until the view holds every hit and the search has
// ended (its box emptied, its count shown).
ProgramFigures MeasureProgram(const Store& store, const std::wstring& query, int hits) {
    ProgramFigures figures;
    Program program(L"\"" + store.Folder() + L"Zr_Start.exe\"", store.Folder());
    HWND main = program.WaitForWindow(L"TZr_Form", 60000);
    if (!main) return figures;
    HWND panel = GetDlgItem(main, IDC_SEARCH_PANEL);
    HWND box = GetDlgItem(panel, IDC_SEARCH_EDIT);
    HWND info = GetDlgItem(panel, IDC_SEARCH_INFO);
    HWND list = GetDlgItem(main, IDC_FILE_LIST);
    std::wstring done = L"共找到Lunquo: " + std::to_wstring(hits) + L" 个.";
    auto search = [&] {
        SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(query.c_str()));
        Clock::time_point start = Clock::now();
        PostMessageW(panel, WM_COMMAND, MAKEWPARAM(IDC_SEARCH_BUTTON, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(panel, IDC_SEARCH_BUTTON)));
        bool ended = WaitUntil([&] {
            return TextOf(box).empty() && TextOf(info) == done &&
                   SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == hits;
        });
        return ended ? Milliseconds(start) : -1.0;
    };
    Sleep(1000);
    figures.workingSetBeforeKiB = program.WorkingSetKiB();
    figures.cold = search();
    std::vector<double> warm;
    for (int round = 0; round < kWarmRounds; ++round) warm.push_back(search());
    figures.warm = Median(warm);
    Sleep(500);
    figures.workingSetAfterKiB = program.WorkingSetKiB();
    PostMessageW(main, WM_COMMAND, IDM_EXIT, 0);
    return figures;
}

void Report(const char* kind, const EngineFigures& engine, const ProgramFigures& program,
            double floor) {
    auto name = [&](const char* what) { return std::string("search_") + kind + "_" + what; };
    std::printf("%s: %d hits\n", name("hits").c_str(), engine.hits);
    Figure(name("engine_cold").c_str(), engine.cold, "ms");
    Figure(name("engine_warm").c_str(), engine.warm, "ms");
    Figure(name("program_cold").c_str(), program.cold, "ms");
    Figure(name("program_warm").c_str(), program.warm, "ms");
    Ratio(name("engine_cold_vs_floor").c_str(), engine.cold, floor);
    Ratio(name("program_cold_vs_floor").c_str(), program.cold, floor);
    Figure(name("working_set_before").c_str(), program.workingSetBeforeKiB / 1024.0, "MiB");
    Figure(name("working_set_after").c_str(), program.workingSetAfterKiB / 1024.0, "MiB");
    Figure(name("working_set_growth").c_str(),
           (program.workingSetAfterKiB - program.workingSetBeforeKiB) / 1024.0, "MiB");
}

}  // namespace

int main() {
    Store store;
    double floor = MeasureFloor(store.Folder());
    Figure("search_floor_read_and_scan_102400", floor, "ms");
    for (auto [kind, query] : {std::pair{"plain", L"q42"}, std::pair{"pinyin", L"jsb"}}) {
        EngineFigures engine = MeasureEngine(store.Folder(), query);
        ProgramFigures program = MeasureProgram(store, query, engine.hits);
        Report(kind, engine, program, floor);
    }
    std::fflush(stdout);
    return 0;
}
