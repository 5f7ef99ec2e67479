// The store's batch operations on one list file under the platform's storage:
// "添加所有" (many pending rows written into an empty list) and "删除所有"
// (the list's rows into the recycle bin, the list deleted), at 500 and 5,000
// rows, against one write of the resulting list file by the store.
// Prints "name: value unit" lines and "name: ratio X.XX" lines.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/ini/my_ini.h"
#include "core/store/store.h"

namespace {

constexpr int kRounds = 5;

// Rows as a user collects them: a name, a program path, some with arguments.
std::vector<wq::ItemRow> Rows(int count) {
    std::vector<wq::ItemRow> rows;
    for (int i = 0; i < count; ++i) {
        std::wstring n = std::to_wstring(i);
        rows.push_back({L"应用程序" + n, L"C:\\Program Files\\应用 " + n + L"\\app.exe",
                        i % 3 ? L"" : L"--start " + n, L""});
    }
    return rows;
}

struct Figures {
    double add, deleteAll, oneWrite;
};

Figures Measure(const std::wstring& folder, int count) {
    const std::wstring store = folder + L"Lists.ini";
    const std::wstring listFile = folder + L"工作_List.ini";
    const wq::TPList list{L"工具", listFile};
    const std::vector<wq::ItemRow> rows = Rows(count);
    auto freshStore = [&] {
        DeleteFileW(store.c_str());
        wq::TMyIni(store).Update([](wq::IniDocument& doc) {
            doc.Write(L"BarList", L"工作", L"工作_List.ini");
            doc.Write(L"工作", L"工具", L"工具");
            return true;
        });
    };
    auto emptyList = [&] {
        freshStore();
        DeleteFileW(listFile.c_str());
        wq::TMyIni(listFile).Create();
    };
    auto fullList = [&] {
        emptyList();
        wq::WriteItems(list, rows);
    };
    Figures figures;
    figures.add =
        wq::bench::MedianMilliseconds(kRounds, emptyList, [&] { wq::WriteItems(list, rows); });
    figures.deleteAll = wq::bench::MedianMilliseconds(kRounds, fullList, [&] {
        wq::TMyIni storeIni(store);
        wq::AddToRecycleBin(storeIni, rows);
        wq::DeleteList(storeIni, L"工作", list);
    });
    // One write of the same file by the store: a key changed in the full list.
    figures.oneWrite = wq::bench::MedianMilliseconds(kRounds, fullList, [&] {
        wq::TMyIni(listFile).WriteString(L"工具", L"应用程序0", L"C:\\changed.exe");
    });
    return figures;
}

}  // namespace

int main() {
    const std::wstring folder = wq::bench::BenchFolder(L"wq_batch_bench");
    Figures small = Measure(folder, 500);
    Figures large = Measure(folder, 5000);
    std::printf("batch add 500 rows: %.1f ms\n", small.add);
    std::printf("batch add 5000 rows: %.1f ms\n", large.add);
    std::printf("batch delete all 500 rows: %.1f ms\n", small.deleteAll);
    std::printf("batch delete all 5000 rows: %.1f ms\n", large.deleteAll);
    std::printf("batch one write of the 5000-row list file: %.1f ms\n", large.oneWrite);
    std::printf("batch add growth 500 to 5000: ratio %.2f\n", large.add / small.add);
    std::printf("batch delete all growth 500 to 5000: ratio %.2f\n",
                large.deleteAll / small.deleteAll);
    std::printf("batch add 5000 against one write: ratio %.2f\n", large.add / large.oneWrite);
    return 0;
}
