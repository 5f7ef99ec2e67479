// The recycle bin at 1,000 and 10,000 entries under the platform's storage:
// opening the page's model (loading [RestoreList] into rows), "还原选中" of
// every entry into an empty list, and the real page of Zr_Start.exe opened by
// its command until its list view has drawn every row it shows, with the
// longest time its window left unanswered meanwhile. The model
// also at 30,000 entries: 1,000 entries fit in the processor's caches, so the
// growth beyond 10,000 shows the cost per entry apart from that.
// Prints "name: value unit" lines and "name: ratio X.XX" lines.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "program_driver.h"
#include "core/add_form/recycle_bin.h"
#include "core/text/unicode.h"
#include "ui/add_form/add_form_ids.h"
#include "ui/add_form/recycle_bin_page_ids.h"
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
using wq::bench::ResponsivenessProbe;
using wq::bench::VisibleWindow;
using wq::bench::WaitUntil;
constexpr int kRounds = 5;

// A program folder whose store has one bar 工作 with an empty list 工具, and a
// recycle bin of `count` items as deleting rows leaves them.
class Store {
  public:
    Store() {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        folder_ = std::wstring(temp) + L"wq_recycle_bench\\";
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ + L"TextFile");
    }
    ~Store() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    const std::wstring& Folder() const { return folder_; }
    std::wstring StoreFile() const { return folder_ + L"TextFile\\Lists.ini"; }
    std::wstring ListFile() const { return folder_ + L"TextFile\\工作_List.ini"; }

    void Fill(int count) const {
        std::wstring text =
            L"[BarList]\r\n工作=工作_List.ini\r\n[工作]\r\n工具=工具\r\n[RestoreList]\r\n";
        for (int i = 0; i < count; ++i) {
            std::wstring n = std::to_wstring(i);
            text += L"应用程序" + n + L"=C:\\Program Files\\应用 " + n + L"\\app.exe\r\n";
            if (i % 3 == 0) text += L"A-应用程序" + n + L"=--start " + n + L"\r\n";
            if (i % 5 == 0) text += L"I-应用程序" + n + L"=C:\\Icons\\" + n + L".ico\r\n";
        }
        PutIni(StoreFile(), text);
        PutIni(ListFile(), L"");
    }

  private:
    std::wstring folder_;
};

struct Figures {
    double open, restoreAll;
};

Figures MeasureModel(const Store& store, int count) {
    auto fill = [&] { store.Fill(count); };
    Figures figures;
    figures.open = wq::bench::MedianMilliseconds(kRounds, fill, [&] {
        wq::TMyIni ini(store.StoreFile());
        wq::RecycleBin bin(ini, store.Folder());
        bin.Load();
    });
    wq::TMyIni ini(store.StoreFile());
    wq::RecycleBin bin(ini, store.Folder());
    figures.restoreAll = wq::bench::MedianMilliseconds(
        kRounds,
        [&] {
            fill();
            bin.Load();
        },
        [&] {
            bin.RestoreAll({L"工作", L"工具"}, {});
        });
    return figures;
}

struct PageFigures {
    double shown = -1;
    double maxUnresponsive = -1;
};

// Zr_Start.exe in the store's folder: the recycle-bin page opened by its
// command, from the command until the dialog shows every row and has drawn
// the ones in sight. The store is written anew before each opening, as a
// delete in the main window changes it.
PageFigures MeasurePage(const Store& store, int count) {
    store.Fill(count);
    CopyFileW(BuildPath(WQ_ZR_START_EXE).c_str(), (store.Folder() + L"Zr_Start.exe").c_str(),
              FALSE);
    CopyFileW(BuildPath(WQ_MONITORING_DLL).c_str(), (store.Folder() + L"Monitoring.dll").c_str(),
              FALSE);
    PutIni(store.Folder() + L"TextFile\\Config.ini", L"[ZRFORM]\r\nMonitoring=0\r\nBformXy=0\r\n");

    Program program(L"\"" + store.Folder() + L"Zr_Start.exe\"", store.Folder());
    if (!program.Started()) return {};
    HWND main = program.WaitForWindow(L"TZr_Form", 60000);

    std::vector<double> times;
    double unresponsive = 0;
    for (int round = 0; main && round < kRounds; ++round) {
        store.Fill(count);
        auto start = Clock::now();
        ResponsivenessProbe probe(main);
        PostMessageW(main, WM_COMMAND, IDM_RECYCLE_BIN, 0);
        HWND form = nullptr;
        HWND rows = nullptr;
        bool shown = WaitUntil(
            [&] {
                form = VisibleWindow(L"TAddForm", program.Id());
                if (!form) return false;
                rows = GetDlgItem(GetDlgItem(form, IDC_ADD_PAGE_FIRST + 7), IDC_RE_LIST);
                return SendMessageW(rows, LVM_GETITEMCOUNT, 0, 0) == count;
            },
            60000);
        if (!shown) break;
        UpdateWindow(rows);
        times.push_back(Milliseconds(start));
        unresponsive = std::max(unresponsive, probe.Stop());
        SendMessageW(form, WM_CLOSE, 0, 0);
        WaitUntil([&] { return !IsWindowVisible(form) && IsWindowEnabled(main); });
    }
    if (main) PostMessageW(main, WM_COMMAND, IDM_EXIT, 0);
    if (times.size() != kRounds) return {};
    return {Median(times), unresponsive};
}

}  // namespace

int main() {
    Store store;
    Figures small = MeasureModel(store, 1000);
    Figures large = MeasureModel(store, 10000);
    Figures larger = MeasureModel(store, 30000);
    PageFigures pageSmall = MeasurePage(store, 1000);
    PageFigures pageLarge = MeasurePage(store, 10000);
    Figure("recycle bin open 1000 entries", small.open, "ms");
    Figure("recycle bin open 10000 entries", large.open, "ms");
    Figure("recycle bin restore all 1000 entries", small.restoreAll, "ms");
    Figure("recycle bin restore all 10000 entries", large.restoreAll, "ms");
    Figure("recycle bin open 30000 entries", larger.open, "ms");
    Figure("recycle bin restore all 30000 entries", larger.restoreAll, "ms");
    Figure("recycle bin page shown with 1000 rows", pageSmall.shown, "ms");
    Figure("recycle bin page shown with 10000 rows", pageLarge.shown, "ms");
    Figure("recycle_bin_page_10000_max_unresponsive", pageLarge.maxUnresponsive, "ms");
    Ratio("recycle bin open growth 1000 to 10000", large.open, small.open);
    Ratio("recycle bin restore all growth 1000 to 10000", large.restoreAll, small.restoreAll);
    Ratio("recycle bin page growth 1000 to 10000", pageLarge.shown, pageSmall.shown);
    Ratio("recycle bin open growth 10000 to 30000", larger.open, large.open);
    Ratio("recycle bin restore all growth 10000 to 30000", larger.restoreAll, large.restoreAll);
    return 0;
}
