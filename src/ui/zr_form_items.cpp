// The item list view: launching, the info bar, hover selection, keys,
// reordering by drag, saving the order, files dropped from the shell and
// files handed over by the Explorer entry.
#include "components/wq_link.h"
#include "core/launch/run_item.h"
#include "core/shell/handed_paths.h"
#include "core/store/path_helpers.h"
#include "core/views/file_drop.h"
#include "core/views/info_bar.h"
#include "platform/dropped_files.h"
#include "platform/process.h"
#include "platform/shell_paths.h"
#include "platform/sys_icons.h"
#include "ui/add_form/add_form.h"
#include "ui/add_form/batch_add_page.h"
#include "ui/zr_form_parts.h"

namespace wq::ui {
namespace {

DropProbes SystemDropProbes() {
    return {
        [](const std::wstring& path) { return GetPathKind(path); },
        [](const std::wstring& lnkFile) -> std::optional<ShortcutTarget> {
            TLnKInfo info;
            TWqLink().GetLinkInfo(lnkFile, info);
            if (info.Path.empty()) return std::nullopt;
            return ShortcutTarget{info.Path, info.Arguments};
        },
        [](const std::wstring& urlFile) {
            TURLInfo info;
            TWqLink().ReadUrlFile(urlFile, info);
            return info.URL;
        },
        [](const std::wstring& folder) { return FolderDisplayName(folder); },
    };
}

}  // namespace

LRESULT TZr_Form::OnFileListNotify(const NMHDR& header, LPARAM lParam) {
    ItemListView& view = *controls_->fileList;
    switch (header.code) {
        case NM_CUSTOMDRAW:
            return view.OnCustomDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
        case LVN_GETDISPINFOW:
            view.OnGetDispInfo(*reinterpret_cast<NMLVDISPINFOW*>(lParam));
            return 0;
        case LVN_ODFINDITEMW:
            return view.OnFindItem(*reinterpret_cast<const NMLVFINDITEMW*>(lParam));
        case LVN_ITEMCHANGED: {
            const auto& change = *reinterpret_cast<const NMLISTVIEW*>(lParam);
            if ((change.uChanged & LVIF_STATE) &&
                ((change.uOldState ^ change.uNewState) & LVIS_SELECTED))
                FileListSelectItem(change.iItem);
            return 0;
        }
        // A range selected at once (Shift with the mouse or the arrows) comes as
        // one change; the info bar ends on its last row, as row by row it would.
        case LVN_ODSTATECHANGED: {
            const auto& change = *reinterpret_cast<const NMLVODSTATECHANGE*>(lParam);
            if ((change.uOldState ^ change.uNewState) & LVIS_SELECTED)
                FileListSelectItem(change.iTo);
            return 0;
        }
        case NM_CLICK:
            FileListClick();
            return 0;
        case NM_DBLCLK:
            FileListDblClick();
            return 0;
        case NM_RETURN:
            M_RUNITEMClick();
            return 0;
        case NM_RCLICK: {
            POINT cursor;
            GetCursorPos(&cursor);
            ShowPopup(menus_->fileListPop, cursor);
            return 0;
        }
        case LVN_BEGINDRAG:
            view.BeginRowDrag(reinterpret_cast<const NMLISTVIEW*>(lParam)->iItem);
            return 0;
    }
    return 0;
}

// A copy of the row's item: a failed launch shows a modal message, during
// which another list may replace the rows.
void TZr_Form::ExecuteItem(ItemRow item) {
    launcher_.Launch(item);
    // A hidden window stays hidden.
    if (app_.Options.HideAfterRun && MainWindowShown) Form_HideOrShow();
}

void TZr_Form::FileListClick() {
    if (!app_.Options.SingleClickRun) return;
    if (std::optional<size_t> row = controls_->fileList->FirstSelected())
        ExecuteItem(controls_->fileList->Row(*row).item);
}

void TZr_Form::FileListDblClick() {
    if (app_.Options.SingleClickRun) return;
    if (std::optional<size_t> row = controls_->fileList->FirstSelected())
        ExecuteItem(controls_->fileList->Row(*row).item);
}

// Every selected row in view order. The items are taken before the first
// launch, so that rows loaded meanwhile are not run in their place.
void TZr_Form::M_RUNITEMClick() {
    std::vector<ItemRow> items;
    for (size_t row : controls_->fileList->SelectedRows())
        items.push_back(controls_->fileList->Row(row).item);
    for (ItemRow& item : items) ExecuteItem(std::move(item));
}

// On every change of a row's selection, whichever way it went. A change of
// all rows at once (row -1) names no row.
void TZr_Form::FileListSelectItem(int row) {
    if (row < 0 || static_cast<size_t>(row) >= controls_->fileList->Count()) return;
    controls_->infoBar->Show(
        InfoBarTextsOf(controls_->fileList->Row(row).item, launcher_.Context()));
}

void TZr_Form::PathEditButtonClick() {
    launcher_.OpenInfoBarPath(controls_->infoBar->PathText(), Handle());
}

// Hover selection: the row under the mouse becomes selected; with Ctrl down
// the rows passed over stay selected, without it the first selected row lets go.
void TZr_Form::FileListMouseMove(POINT client, bool ctrlDown) {
    if (!app_.Options.HoverSelect) return;
    ItemListView& view = *controls_->fileList;
    std::optional<size_t> hovered = view.RowAt(client);
    if (!ctrlDown) {
        std::vector<size_t> selected = view.SelectedRows();
        // Already the one selected row: letting it go and taking it again changes nothing.
        bool settled = selected.size() == 1 && selected.front() == hovered;
        if (!selected.empty() && !settled) view.Select(selected.front(), false);
    }
    if (hovered && !view.IsSelected(*hovered)) view.Select(*hovered, true);
}

// Delete deletes the selection; Shift over a selection offers the lists to
// move it to.
void TZr_Form::FileListKeyDown(UINT key) {
    if (key == VK_DELETE) return DelMenu1Click();
    if (key != VK_SHIFT || !controls_->fileList->FirstSelected()) return;
    MoveMenuMode = true;
    POINT cursor;
    GetCursorPos(&cursor);
    ShowPopup(menus_->addSysItemPop, cursor);
}

// Reordering exchanges the two rows; it never inserts.
void TZr_Form::FileListDragDrop(size_t dragged, size_t target) {
    if (dragged == target) return;
    controls_->fileList->SwapRows(dragged, target);
    navigator_.MarkOrderChanged();
}

void TZr_Form::SaveListOrder(const TPList& list) {
    wq::SaveListOrder(list, controls_->fileList->Rows(), [this](const std::wstring& iconFile) {
        return FileExists(InProgramFolder(iconFile, app_.ProgramFolder));
    });
}

void TZr_Form::FileListDropFiles(HDROP drop) {
    DropProbes probes = SystemDropProbes();
    for (const std::wstring& path : TakeDroppedPaths(drop)) {
        DroppedPath planned = PlanDroppedPath(path, navigator_.CurrentList(), probes);
        switch (planned.step) {
            case DropStep::StopNoList:
                return;
            case DropStep::StopBadShortcut:
                MessageBoxW(Handle(), L"快捷方式读取错误或者失败,您可以尝试从绝对路径添加.",
                            L"警告", MB_ICONWARNING | MB_OK);
                return;
            case DropStep::Skip:
                break;
            case DropStep::Add:
                WriteItem(planned.item);
                AddDroppedItem(planned.item);
                break;
        }
    }
}

// Until the dialogs exist and the first show has loaded the lists, the
// answer FALSE tells the sender to try again.
bool TZr_Form::OnCopyData(const COPYDATASTRUCT& data) {
    if (data.dwData != kHandedPathsTag || !addForm_ || !FirstShowDone) return false;
    std::optional<std::vector<std::wstring>> paths = DecodeHandedPaths(data.lpData, data.cbData);
    if (!paths) return false;
    FilesHanded(*paths);
    return true;
}

void TZr_Form::FilesHanded(const std::vector<std::wstring>& paths) {
    OfferToBatchAdd(BatchItemKind::Application, HandedRows(paths, SystemDropProbes()));
}

// The rows wait on the batch-add page, which opens non-modally with them;
// while another of the program's dialogs is open they wait for the page's
// next show.
void TZr_Form::OfferToBatchAdd(BatchItemKind kind, const std::vector<ItemRow>& rows) {
    if (rows.empty()) return;
    auto& page = addForm_->PageOf<BatchAddPage>(AddPage::AddLinks);
    for (const ItemRow& row : rows) page.AddToItem(row.Target, row.Name, row.Arguments);
    HWND dialog = addForm_->Handle();
    if (IsWindowVisible(dialog)) {
        if (addForm_->ActivePage() == AddPage::AddLinks) SetForegroundWindow(dialog);
    } else if (IsWindowEnabled(Handle())) {
        addForm_->BatchAddKind = kind;
        addForm_->SelectPage(AddPage::AddLinks);
        addForm_->ShowModeless();
    }
}

void TZr_Form::AddDroppedItem(const TIniInfo& item) {
    const std::wstring& iconSource =
        LooksLikeWebTarget(item.Target) ? app_.Options.BrowserPath : item.Target;
    controls_->fileList->Append(
        {ListRow{{item.Name, item.Target, item.Arguments, L""}, GetSysIconIndex(iconSource)}});
}

void TZr_Form::ItemToFileList(const std::wstring& listName, const std::wstring& itemName,
                              const std::wstring& target) {
    if (listName != navigator_.CurrentList().Name) return;
    controls_->fileList->Append({ListRow{{itemName, target, L"", L""}, GetSysIconIndex(target)}});
}

}  // namespace wq::ui
