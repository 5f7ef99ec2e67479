// The program-group import as the quick-import page runs it: a program menu
// of 2,000 shortcuts in sub-folders (a tenth of them games or uninstallers)
// searched, each shortcut read through the shell, the items collected and
// written into the list file in one step. Prints "name: value unit" lines and
// "name: ratio X.XX" lines.
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench_support.h"
#include "components/wq_link.h"
#include "core/add_form/quick_import.h"
#include "core/store/store.h"
#include "platform/com_apartment.h"
#include "platform/file_search.h"
#include "ui/add_form/quick_import_page.h"

namespace {

constexpr int kShortcuts = 2000;
constexpr int kRounds = 3;

// 100 program folders of 20 shortcuts; every tenth folder a game's or holding an uninstaller.
void MakeMenu(const std::wstring& menu, const std::wstring& target) {
    CreateDirectoryW(menu.c_str(), nullptr);
    for (int i = 0; i < kShortcuts; ++i) {
        const int group = i / 20;
        std::wstring folder = menu + (group % 10 == 9 ? L"Games " : L"程序 ") +
                              std::to_wstring(group) + L"\\";
        CreateDirectoryW(folder.c_str(), nullptr);
        std::wstring name = (i % 20 == 19 ? L"Uninstall " : L"应用 ") + std::to_wstring(i);
        wq::TWqLink().CreateShellLink(target, i % 3 ? L"" : L"--start", folder, name, L"", 0);
    }
}

}  // namespace

int main() {
    wq::ComApartment com;
    const std::wstring folder = wq::bench::BenchFolder(L"wq_quick_import_bench");
    const std::wstring menu = folder + L"Programs\\";
    const std::wstring target = folder + L"app.exe";
    CloseHandle(CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (GetFileAttributesW(menu.c_str()) == INVALID_FILE_ATTRIBUTES) MakeMenu(menu, target);

    const wq::TPList list{L"程序组", folder + L"系统_List.ini"};
    auto emptyList = [&] { DeleteFileW(list.FileName.c_str()); };
    wq::QuickImport import(wq::ui::SystemImportProbes());
    size_t items = 0;
    auto search = [&] {
        import.Start(wq::ImportMode::ProgramGroup);
        wq::SearchFiles(menu, L"*.lnk", true,
                        {[&](const std::wstring& found, const std::wstring& name) {
                             import.FileMatch(found, name);
                         },
                         {}});
    };
    const double searchOnly = wq::bench::MedianMilliseconds(kRounds, emptyList, search);
    const double whole = wq::bench::MedianMilliseconds(kRounds, emptyList, [&] {
        search();
        wq::ImportBatch batch = import.Finish();
        items = batch.Items().size();
        wq::WriteItems(list, batch.Items());
    });
    // One write of the full list file by the store: a key changed.
    const double oneWrite = wq::bench::MedianMilliseconds(kRounds, [] {}, [&] {
        wq::TMyIni(list.FileName).WriteString(list.Name, L"应用 0", L"C:\\changed.exe");
    });

    std::printf("shortcuts: %d, items written: %zu\n", kShortcuts, items);
    wq::bench::Figure("program group import of 2000 shortcuts", whole, "ms");
    wq::bench::Figure("of which search and shortcut reading", searchOnly, "ms");
    wq::bench::Figure("one write of the list file", oneWrite, "ms");
    wq::bench::Ratio("import writing against search and reading", whole, searchOnly);
    return 0;
}
