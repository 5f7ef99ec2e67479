// 备份配置文件 and 加载配置文件 of the side bar's menu: the store into one
// archive and back. Both tell the user how it went.
#include "core/backup/store_backup.h"
#include "platform/backup_files.h"
#include "platform/file_dialogs.h"
#include "ui/zr_form_parts.h"

namespace wq::ui {
namespace {

constexpr wchar_t kBackupFilter[] = L"Wqibu     File|*.wqibu";

}  // namespace

void TZr_Form::BackUpIni1Click() {
    std::optional<std::wstring> chosen = SaveFileName({Handle(), kBackupFilter, L"wqibu"});
    if (!chosen) return;
    const std::wstring& archive = *chosen;
    WinBackupFiles files;
    BackupResult result =
        BackUpStore(files, app_.ProgramFolder + L"TextFile\\", archive, DecodeArchiveName);
    switch (result.kind) {
        case BackupResult::Kind::Written:
            MessageBoxW(Handle(), (L"配置已备份到 " + archive + L"。").c_str(), L"信息",
                        MB_ICONINFORMATION | MB_OK);
            return;
        case BackupResult::Kind::NothingToBackUp:
            MessageBoxW(Handle(), L"没有可备份的配置文件, 未写入备份文件。", L"信息",
                        MB_ICONINFORMATION | MB_OK);
            return;
        case BackupResult::Kind::Failed:
            MessageBoxW(Handle(), (L"备份失败: " + result.reason).c_str(), L"警告",
                        MB_ICONWARNING | MB_OK);
            return;
    }
}

// A refused or failed restore changes nothing, the view included; after a
// restore no list is shown until the user opens one.
void TZr_Form::LoadIni1Click() {
    std::vector<std::wstring> chosen = OpenFiles({Handle(), kBackupFilter, L"", L""});
    if (chosen.empty()) return;
    WinBackupFiles files;
    RestoreResult result =
        RestoreStore(files, app_.ProgramFolder + L"TextFile\\", chosen.front(), DecodeArchiveName);
    if (!result.ok) {
        MessageBoxW(Handle(), (L"加载失败, 配置没有改变: " + result.reason).c_str(), L"警告",
                    MB_ICONWARNING | MB_OK);
        return;
    }
    CurrentListDeleted();
    navigator_.MarkMenusStale();
    LoadBars();
    const std::wstring text = L"配置已从 " + chosen.front() + L" 加载。\n加载前的配置已保存到 " +
                              result.keptStore + L", 可用\"加载配置文件\"恢复。";
    MessageBoxW(Handle(), text.c_str(), L"信息", MB_ICONINFORMATION | MB_OK);
}

}  // namespace wq::ui
