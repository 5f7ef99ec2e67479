// The item tools of the item menu: a custom icon and its removal, a web
// item's own browser, shortcuts in the SendTo menu, the folder that holds an
// item's file, the icons of program files, and a program's version
// information with the offer to save it.
#include <shlobj.h>

#include "components/wq_directory_dialog.h"
#include "components/wq_file_info.h"
#include "components/wq_link.h"
#include "core/launch/run_item.h"
#include "core/text/file_info_report.h"
#include "core/text/unicode.h"
#include "core/views/file_drop.h"
#include "core/views/item_tools.h"
#include "platform/file_access.h"
#include "platform/file_dialogs.h"
#include "platform/icon_extract.h"
#include "platform/process.h"
#include "platform/shell_paths.h"
#include "platform/yes_ok_dialog.h"
#include "ui/zr_form_parts.h"

namespace wq::ui {
namespace {

constexpr wchar_t kOneRowOnly[] = L"本操作不支持多选.";
constexpr wchar_t kWarning[] = L"警告";
constexpr wchar_t kError[] = L"错误";

VersionStrings VersionStringsOf(const TWqFileInfo& info) {
    return {info.CompanyName(),      info.FileDescription(), info.FileVersion(),
            info.InternalName(),     info.LegalCopyright(),  info.LegalTrademarks(),
            info.OriginalFilename(), info.ProductName(),     info.ProductVersion()};
}

}  // namespace

std::optional<size_t> TZr_Form::OneToolRow(const wchar_t* refusal) {
    std::vector<size_t> rows = controls_->fileList->SelectedRows();
    if (rows.size() == 1) return rows.front();
    MessageBoxW(Handle(), refusal, kWarning, MB_ICONWARNING | MB_OK);
    return std::nullopt;
}

std::optional<TZr_Form::ListToolRow> TZr_Form::OneListRow() {
    TPList list = navigator_.CurrentList();
    std::optional<size_t> row = OneToolRow(kOneRowOnly);
    if (!row || list.Name.empty()) return std::nullopt;
    return ListToolRow{std::move(list), *row, controls_->fileList->Row(*row).item};
}

// A dialog was open meanwhile: the row changes only when it still shows the
// item the tool started on. Its image follows the item's icon rule.
void TZr_Form::ChangeRow(size_t row, const ItemRow& before, const ItemRow& after) {
    ItemListView& view = *controls_->fileList;
    if (row < view.Count() && view.Row(row).item == before) view.Replace(row, ListRow{after});
}

void TZr_Form::ShowMsgBox(const std::wstring& caption, const std::wstring& text,
                          TMessageBoxIcon icon) {
    TWqMessageBox box;
    box.MessageCaption = caption;
    box.MessageText = text;
    box.MessageBoxIcon = icon;
    box.MessageBoxType = mbtOk;
    box.Execute();
}

// "替换": the chosen icon file becomes the item's "I-" key.
void TZr_Form::Reup1Click() {
    std::optional<ListToolRow> tool = OneListRow();
    if (!tool) return;
    const auto& [list, row, item] = *tool;
    std::vector<std::wstring> chosen =
        OpenFiles({Handle(), L"Ico      File|*.ico", app_.ProgramFolder + L"Images\\Icons\\", L""});
    if (chosen.empty() || !WriteItemKey(list, item.Name, IconKey(item.Name), chosen.front()))
        return;
    ItemRow changed = item;
    changed.IconFile = chosen.front();
    ChangeRow(row, item, changed);
}

// "还原": only a custom icon whose file is there is dropped.
void TZr_Form::RlDown1Click() {
    std::optional<ListToolRow> tool = OneListRow();
    if (!tool) return;
    const auto& [list, row, item] = *tool;
    if (!FileExists(InProgramFolder(item.IconFile, app_.ProgramFolder))) return;
    DeleteCurrentListKey(list, IconKey(item.Name));
    ItemRow changed = item;
    changed.IconFile.clear();
    ChangeRow(row, item, changed);
}

// "替换执行浏览器": the chosen program becomes the web item's "A-" key.
void TZr_Form::ReWebBor1Click() {
    std::optional<ListToolRow> tool = OneListRow();
    if (!tool) return;
    const auto& [list, row, item] = *tool;
    if (!LooksLikeWebTarget(item.Target)) {
        MessageBoxW(Handle(), L"这不是一个网页Lunquo.", kError, MB_ICONERROR | MB_OK);
        return;
    }
    std::vector<std::wstring> chosen = OpenFiles({Handle(), L"Exe  File|*.exe", L"", L""});
    if (chosen.empty() || !WriteItemKey(list, item.Name, ArgumentsKey(item.Name), chosen.front()))
        return;
    ItemRow changed = item;
    changed.Arguments = chosen.front();
    ChangeRow(row, item, changed);
}

// "发送到菜单": of several rows, those that are no programs are passed over.
void TZr_Form::N3Click() {
    std::vector<ItemRow> items = ItemsOf(*controls_->fileList, controls_->fileList->SelectedRows());
    if (items.size() >= 2) {
        for (const ItemRow& item : items) SendItemToSendTo(item);
    } else if (items.size() == 1 && !SendItemToSendTo(items.front())) {
        MessageBoxW(Handle(), L"无法讲该Lunquo项目添加到发送文件夹内.", kWarning,
                    MB_ICONWARNING | MB_OK);
    }
}

bool TZr_Form::SendItemToSendTo(const ItemRow& item) {
    if (!IsSendToProgram(item.Target)) return false;
    TWqLink().CreateShellLink(item.Target, item.Arguments, GetSpecialFolder(CSIDL_SENDTO) + L"\\",
                              item.Name, L"", 0);
    return true;
}

// "打开所在目录": Explorer under WINDIR, as folders are opened, with the
// file selected; folders, addresses and missing files open nothing.
void TZr_Form::OpenLnkDir1Click() {
    std::vector<size_t> rows = controls_->fileList->SelectedRows();
    if (rows.size() >= 2) {
        MessageBoxW(Handle(), L"不支持多谢操作.", kWarning, MB_ICONWARNING | MB_OK);
        return;
    }
    if (rows.empty()) return;
    std::wstring path = InProgramFolder(
        TrimBlanks(controls_->fileList->Row(rows.front()).item.Target), app_.ProgramFolder);
    if (!FileExists(path)) return;
    std::wstring explorer = GetEnvPath(L"WINDIR", L"\\explorer.exe");
    ShellExecuteW(Handle(), L"open", explorer.c_str(), ExplorerSelectParameters(path).c_str(),
                  nullptr, SW_SHOWNORMAL);
}

std::optional<std::wstring> TZr_Form::ChooseIconFolder() {
    TWqDirectoryDialog picker;
    picker.HOwner = Handle();
    picker.BIF = TBrowseFlag::NEWDIALOGSTYLE;
    if (!picker.Execute()) return std::nullopt;
    return picker.DirectoryPath();
}

// "获取图标...": one row is checked before the folder is asked for; of
// several, what is no program or library counts nothing.
void TZr_Form::GetFileIocns1Click() {
    std::vector<ItemRow> items = ItemsOf(*controls_->fileList, controls_->fileList->SelectedRows());
    if (items.size() == 1) {
        if (!HoldsIcons(items.front().Target)) {
            ShowMsgBox(kError, L"您选择的不是一个EXE文件或者DLL文件.", mbiError);
            return;
        }
        if (std::optional<std::wstring> folder = ChooseIconFolder())
            ShowMsgBox(L"信息", IconCountText(ExtractItemIcons(items.front(), *folder)),
                       mbiInformation);
        return;
    }
    std::optional<std::wstring> folder = ChooseIconFolder();
    if (!folder) return;
    int total = 0;
    for (const ItemRow& item : items) total += std::max(0, ExtractItemIcons(item, *folder));
    if (total <= 0)
        ShowMsgBox(kError, L"您选择的都不是EXE文件或者DLL文件.", mbiError);
    else
        ShowMsgBox(L"信息", IconCountText(total), mbiInformation);
}

// -1 for a row that is no program or library.
int TZr_Form::ExtractItemIcons(const ItemRow& item, const std::wstring& folder) {
    if (!HoldsIcons(item.Target)) return -1;
    return ExtractIconsToFolder(InProgramFolder(TrimBlanks(item.Target), app_.ProgramFolder),
                                folder);
}

void TZr_Form::VewExeInfo1Click() {
    std::optional<size_t> row = OneToolRow(kOneRowOnly);
    if (!row) return;
    std::wstring path =
        InProgramFolder(TrimBlanks(controls_->fileList->Row(*row).item.Target), app_.ProgramFolder);
    if (FileExists(path))
        ShowFileInfo(path);
    else
        MessageBoxW(Handle(), L"这不是一个WIN32应用程序.", kWarning, MB_ICONWARNING | MB_OK);
}

// A component of its own for each file: a file without version information
// shows empty values, not those of the file shown before it. The program
// itself (any path within its own) is told about by the about box.
void TZr_Form::ShowFileInfo(const std::wstring& path) {
    if (ExecutablePath().find(path) != std::wstring::npos) return About1Click();
    if (!FileExists(path)) {
        MessageBoxW(Handle(), L"文件路径不正确.", kError, MB_ICONERROR | MB_OK);
        return;
    }
    TWqFileInfo info;
    info.SetFileName(std::wstring(TrimBlanks(path)));
    std::wstring report = FileInfoReport(VersionStringsOf(info), info.FileSize(), info.FileName());
    if (AskYesOrOk(Handle(), kApplicationTitle, SaveReportQuestion(report, info.FileName())))
        SaveFileInfo(report);
}

void TZr_Form::SaveFileInfo(const std::wstring& report) {
    std::optional<std::wstring> path = SaveFileName({Handle(), L"Txt     File|*.txt", L"txt"});
    if (!path) return;
    FileFailure failure = WriteWholeFile(*path, ReportFileBytes(report));
    if (failure != FileFailure::None)
        MessageBoxW(Handle(), ReportSaveFailureText(*path, failure).c_str(), kError,
                    MB_ICONERROR | MB_OK);
}

}  // namespace wq::ui
