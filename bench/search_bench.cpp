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

using wq::bench::Clock;
using wq::bench::EngineSearch;
using wq::bench::Figure;
using wq::bench::Median;
using wq::bench::Milliseconds;
using wq::bench::Program;
using wq::bench::Ratio;

constexpr int kBars = 64;
constexpr int kLists = 16;
constexpr int kItems = 100;
constexpr int kColdRounds = 5;
constexpr int kWarmRounds = 9;

class Store {
  public:
    Store() : folder_(wq::bench::BenchFolder(L"wq_search_bench")) {
        wq::bench::InstallProgram(folder_);
        wq::bench::WriteGeneratedStore(
            folder_, std::vector<std::vector<int>>(kBars, std::vector<int>(kLists, kItems)));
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

struct ProgramFigures {
    double cold = -1, warm = -1;
    double workingSetBeforeKiB = 0, workingSetAfterKiB = 0;
};

// The first search after start and the same search again.
ProgramFigures MeasureProgram(const Store& store, const std::wstring& query, int hits) {
    ProgramFigures figures;
    Program program(L"\"" + store.Folder() + L"Zr_Start.exe\"", store.Folder());
    HWND main = program.WaitForWindow(L"TZr_Form", 60000);
    if (!main) return figures;
    auto search = [&] { return wq::bench::TimeProgramSearch(main, query, hits); };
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
