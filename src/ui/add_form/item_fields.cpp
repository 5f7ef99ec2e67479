/*
 * Fills a page's address, name and arguments fields from file and folder pickers, and tells the
 * core entry code about paths and shortcuts through probes. BrowseProgram picks one file, lets
 * ProgramFields decide which fields to fill, and warns when the shortcut could not be read. The
 * pickers are owned by the top-level dialog rather than by the page.
 */
#include "ui/add_form/item_fields.h"

#include "components/wq_directory_dialog.h"
#include "components/wq_link.h"
#include "core/launch/run_item.h"
#include "platform/file_dialogs.h"

namespace wq::ui {
namespace {

constexpr wchar_t kProgramFilter[] = L"(Exe, Lnk)    File|*.exe;*.lnk|All      File|*.*";

// The pickers and their messages belong to the dialog, not to the page.
HWND DialogOf(HWND page) {
    return GetAncestor(page, GA_ROOT);
}

std::vector<std::wstring> PickFiles(HWND page, bool multiple) {
    return OpenFiles({DialogOf(page), kProgramFilter, L"", L"", multiple});
}

void SetField(HWND page, int id, const std::wstring& text) {
    SetDlgItemTextW(page, id, text.c_str());
}

}  // namespace

EntryProbes SystemEntryProbes(const std::wstring& programFolder) {
    return {
        [programFolder](const std::wstring& path) {
            // A relative path is resolved against the program folder before its kind is asked for,
            // so that it matches where it is started from.
            return GetPathKind(InProgramFolder(path, programFolder));
        },
        [](const std::wstring& lnkFile) -> std::optional<ShortcutTarget> {
            TLnKInfo info;
            TWqLink().GetLinkInfo(lnkFile, info);
            // A shortcut whose target path reads back empty counts as having no target.
            if (info.Path.empty()) return std::nullopt;
            return ShortcutTarget{info.Path, info.Arguments};
        },
    };
}

void BrowseProgram(const EntryFields& fields, const EntryProbes& probes) {
    std::vector<std::wstring> files = PickFiles(fields.page, false);
    if (files.empty()) return;
    PickedProgram picked = ProgramFields(files.front(), probes);
    SetField(fields.page, fields.address, picked.address);
    // The name and arguments fields are left as they were when ProgramFields gives no value for
    // them.
    if (picked.name) SetField(fields.page, fields.name, *picked.name);
    if (picked.arguments) SetField(fields.page, fields.arguments, *picked.arguments);
    if (picked.badShortcut)
        MessageBoxW(DialogOf(fields.page), L"快捷方式读取错误或者失败,您可以尝试从绝对路径添加.",
                    L"警告", MB_ICONWARNING | MB_OK);
}

void BrowseFolder(const EntryFields& fields) {
    TWqDirectoryDialog dialog;
    dialog.HOwner = DialogOf(fields.page);
    dialog.BIF = TBrowseFlag::NEWDIALOGSTYLE;
    if (!dialog.Execute()) return;
    SetField(fields.page, fields.address, dialog.DirectoryPath());
    SetField(fields.page, fields.name, dialog.DirectoryName());
}

std::vector<std::wstring> PickProgramFiles(HWND page) {
    return PickFiles(page, true);
}

void FillDropDown(HWND box, const std::vector<std::wstring>& entries) {
    SendMessageW(box, CB_RESETCONTENT, 0, 0);
    for (const std::wstring& entry : entries)
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    // With no entries, index 0 does not exist and the box is left with no selection.
    SendMessageW(box, CB_SETCURSEL, 0, 0);
}

}  // namespace wq::ui
