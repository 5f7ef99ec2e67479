// Backup and restore of a store of 10,000 items (three bars with Chinese
// names, UTF-16 list files as the program writes them) under the platform's
// file system, against one write of the largest list file by the store.
// Prints "name: value unit" lines and "name: ratio X.XX" lines.
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench_support.h"
#include "core/backup/store_backup.h"
#include "core/ini/my_ini.h"
#include "platform/backup_files.h"

namespace {

constexpr int kRounds = 5;
constexpr int kItems = 10000;
const wchar_t* const kBars[] = {L"工作", L"娱乐", L"系统"};

void MakeStore(const std::wstring& textFolder) {
    wq::TMyIni(textFolder + L"Lists.ini").Update([](wq::IniDocument& doc) {
        for (const wchar_t* bar : kBars) {
            doc.Write(L"BarList", bar, std::wstring(bar) + L"_List.ini");
            doc.Write(bar, L"常用", L"常用");
        }
        return true;
    });
    int item = 0;
    for (const wchar_t* bar : kBars) {
        wq::TMyIni(textFolder + bar + L"_List.ini").Update([&](wq::IniDocument& doc) {
            for (int i = 0; i < kItems / 3 + 1 && item < kItems; ++i, ++item) {
                const std::wstring n = std::to_wstring(item);
                doc.Write(L"常用", L"应用程序" + n, L"C:\\Program Files\\应用 " + n + L"\\app.exe");
                if (item % 3 == 0) doc.Write(L"常用", L"A-应用程序" + n, L"--start " + n);
            }
            return true;
        });
    }
}

}  // namespace

int main() {
    const std::wstring folder = wq::bench::BenchFolder(L"wq_backup_bench");
    const std::wstring textFolder = folder + L"TextFile\\";
    CreateDirectoryW(textFolder.c_str(), nullptr);
    MakeStore(textFolder);
    const std::wstring archive = folder + L"store.wqibu";
    wq::WinBackupFiles files;
    auto none = [] {};
    auto noArchive = [&] { DeleteFileW(archive.c_str()); };

    const double backup = wq::bench::MedianMilliseconds(kRounds, noArchive, [&] {
        wq::BackUpStore(files, textFolder, archive, wq::DecodeArchiveName);
    });
    // Into the archive of the same store: every entry is compared and kept.
    const double update = wq::bench::MedianMilliseconds(
        kRounds, none, [&] { wq::BackUpStore(files, textFolder, archive, wq::DecodeArchiveName); });
    bool restored = true;
    const double restore = wq::bench::MedianMilliseconds(kRounds, none, [&] {
        restored &= wq::RestoreStore(files, textFolder, archive, wq::DecodeArchiveName).ok;
    });
    const double oneWrite = wq::bench::MedianMilliseconds(kRounds, none, [&] {
        wq::TMyIni(textFolder + L"工作_List.ini").WriteString(L"常用", L"应用程序0", L"C:\\x.exe");
    });
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExW(archive.c_str(), GetFileExInfoStandard, &data);
    std::printf("backup archive of 10000 items: %.1f KB\n", data.nFileSizeLow / 1024.0);
    wq::bench::Figure("backup 10000 items", backup, "ms");
    wq::bench::Figure("backup 10000 items into its own archive", update, "ms");
    wq::bench::Figure("restore 10000 items", restore, "ms");
    wq::bench::Figure("one write of a 3334-item list file", oneWrite, "ms");
    wq::bench::Ratio("backup against one write", backup, oneWrite);
    wq::bench::Ratio("restore against one write", restore, oneWrite);
    return restored ? 0 : 1;
}
