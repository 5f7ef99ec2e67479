// 备份配置文件 and 加载配置文件 of the side bar's menu: the store into one
// archive and back, off the window's thread. Both tell the user how it went.
#include <memory>

#include "core/backup/store_backup.h"
#include "platform/backup_files.h"
#include "platform/file_dialogs.h"
#include "ui/zr_form_parts.h"

namespace wq::ui {
namespace {

constexpr wchar_t kBackupFilter[] = L"Wqibu     File|*.wqibu";

void ReportBackup(HWND owner, const BackupResult& result, const std::wstring& archive) {
    switch (result.kind) {
        case BackupResult::Kind::Written:
            MessageBoxW(owner, (L"配置已备份到 " + archive + L"。").c_str(), L"信息",
                        MB_ICONINFORMATION | MB_OK);
            return;
        case BackupResult::Kind::NothingToBackUp:
            MessageBoxW(owner, L"没有可备份的配置文件, 未写入备份文件。", L"信息",
                        MB_ICONINFORMATION | MB_OK);
            return;
        case BackupResult::Kind::Failed:
            MessageBoxW(owner, (L"备份失败: " + result.reason).c_str(), L"警告",
                        MB_ICONWARNING | MB_OK);
            return;
    }
}

}  // namespace

void TZr_Form::BackUpIni1Click() {
    std::optional<std::wstring> chosen = SaveFileName({Handle(), kBackupFilter, L"wqibu"});
    if (!chosen) return;
    auto result = std::make_shared<BackupResult>();
    RunStoreTask(
        [result, textFolder = app_.ProgramFolder + L"TextFile\\", archive = *chosen] {
            WinBackupFiles files;
            *result = BackUpStore(files, textFolder, archive, DecodeArchiveName);
        },
        [this, result, archive = *chosen] { ReportBackup(Handle(), *result, archive); });
}

// A refused or failed restore changes nothing, the view included; after a
// restore no list is shown until the user opens one.
void TZr_Form::LoadIni1Click() {
    std::vector<std::wstring> chosen = OpenFiles({Handle(), kBackupFilter, L"", L""});
    if (chosen.empty()) return;
    auto result = std::make_shared<RestoreResult>();
    RunStoreTask(
        [result, textFolder = app_.ProgramFolder + L"TextFile\\", archive = chosen.front()] {
            WinBackupFiles files;
            *result = RestoreStore(files, textFolder, archive, DecodeArchiveName);
        },
        [this, result, archive = chosen.front()] { StoreRestored(*result, archive); });
}

void TZr_Form::StoreRestored(const RestoreResult& result, const std::wstring& archive) {
    if (!result.ok) {
        MessageBoxW(Handle(), (L"加载失败, 配置没有改变: " + result.reason).c_str(), L"警告",
                    MB_ICONWARNING | MB_OK);
        return;
    }
    CurrentListDeleted();
    navigator_.MarkMenusStale();
    LoadBars();
    const std::wstring text = L"配置已从 " + archive + L" 加载。\n加载前的配置已保存到 " +
                              result.keptStore + L", 可用\"加载配置文件\"恢复。";
    MessageBoxW(Handle(), text.c_str(), L"信息", MB_ICONINFORMATION | MB_OK);
}

// The window keeps painting and answering meanwhile. What it held runs after
// the report, as if given once the work was done; a failure is reported too.
void TZr_Form::RunStoreTask(std::function<void()> work, std::function<void()> finish) {
    EnableWindow(Handle(), FALSE);
    heldMessages_.Begin();
    storeTask_ = std::make_unique<BackgroundTask>(
        app_.Errors, std::move(work),
        [this, finish = std::move(finish)](std::exception_ptr failure) {
            EnableWindow(Handle(), TRUE);
            RunReportingErrors(app_.Errors, [&] {
                if (failure) std::rethrow_exception(failure);
                finish();
            });
            heldMessages_.Release(Handle());
        });
}

}  // namespace wq::ui
