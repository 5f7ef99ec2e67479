// What the user does to the items of the shown list from the main window:
// deleting them (into the recycle bin when so set), deleting the whole list,
// moving them to another list, reordering them, and the dialog pages that
// edit and add them.
#include <shlobj.h>

#include "core/add_form/quick_import.h"
#include "core/launch/run_item.h"
#include "core/store/dir_files.h"
#include "platform/folder_entries.h"
#include "platform/shell_paths.h"
#include "platform/process.h"
#include "ui/add_form/add_form.h"
#include "ui/add_form/quick_import_page.h"
#include "ui/add_form/single_add_page.h"
#include "ui/zr_form_parts.h"

namespace wq::ui {

std::vector<ItemRow> ItemsOf(const ItemListView& view, const std::vector<size_t>& rows) {
    std::vector<ItemRow> items;
    items.reserve(rows.size());
    for (size_t row : rows) items.push_back(view.Row(row).item);
    return items;
}

// "删除" and the Delete key. No question is asked; the rows leave the view in
// place, so an order changed by dragging stays to be saved.
void TZr_Form::DelMenu1Click() {
    ItemListView& view = *controls_->fileList;
    std::vector<size_t> rows = view.SelectedRows();
    const TPList& list = navigator_.CurrentList();
    if (rows.empty() || list.Name.empty()) return;
    std::vector<ItemRow> items = ItemsOf(view, rows);
    if (app_.Options.RecycleOnDelete) AddToRecycleBin(app_.StoreIni, items);
    std::vector<std::wstring> names;
    for (const ItemRow& item : items) names.push_back(item.Name);
    DeleteItems(list, names);
    view.Remove(rows);
}

void TZr_Form::DelAllMenu1Click() {
    if (!ASKMSG(L"你是否确定需要删除所有快捷方式?", controls_->fileList->Handle())) return;
    const TPList list = navigator_.CurrentList();
    int bar = sideBar_.BarOfList(list, app_.ProgramFolder);
    if (bar < 0) {
        MessageBoxW(Handle(), L"产生错, 请从新尝试.", L"警告", MB_ICONWARNING | MB_OK);
        return;
    }
    const std::wstring barName = sideBar_.Sections()[bar].Name;
    std::vector<ItemRow> recycled;
    if (app_.Options.RecycleOnDelete)
        for (const ListRow& row : controls_->fileList->Rows()) recycled.push_back(row.item);
    DeleteList(app_.StoreIni, barName, list, recycled);
    CurrentListDeleted();
    navigator_.MarkMenusStale();
    DeleteHeader(list.Name);
    ChangeSideBar([&](SideBarModel& model) { model.RemoveList(barName, list.Name); });
}

void TZr_Form::ReNameMenu1Click() {
    std::vector<size_t> rows = controls_->fileList->SelectedRows();
    if (rows.size() >= 2) {
        MessageBoxW(Handle(), L"不支持多选编辑.", L"警告", MB_ICONWARNING | MB_OK);
        return;
    }
    if (rows.empty() || navigator_.CurrentList().Name.empty()) return;
    editedRow_ = rows.front();
    EditedItem_ = controls_->fileList->Row(rows.front()).item;
    OpenAddForm(AddPage::EditItem);
}

// An entry of "转移...".
void TZr_Form::File_Menu_Event(size_t entry) {
    if (controls_->fileList->FirstSelected() && entry < listMenuEntries_.size())
        MoveSelectedItems(listMenuEntries_[entry]);
}

// An entry of AddSysItemPop: while Shift offered it over a selection, a
// move; else the desktop import into that list.
void TZr_Form::AddDskEvent(size_t entry) {
    if (entry >= listMenuEntries_.size()) return;
    if (MoveMenuMode) return MoveSelectedItems(listMenuEntries_[entry]);
    ImportDesktop(listMenuEntries_[entry]);
}

// The program shortcuts of the user's and the shared desktop, in one write
// of the list file; the shown list gets their rows.
void TZr_Form::ImportDesktop(const TPList& list) {
    std::vector<std::wstring> files;
    for (int csidl : {CSIDL_DESKTOP, CSIDL_COMMON_DESKTOPDIRECTORY}) {
        std::wstring folder = GetSpecialFolder(csidl);
        if (folder.empty()) continue;
        std::vector<std::wstring> found = GetDirFiles(folder + L"\\", L".lnk", EnumerateFolder);
        files.insert(files.end(), found.begin(), found.end());
    }
    ImportBatch batch = DesktopItems(files, SystemImportProbes());
    if (!batch.Items().empty()) {
        WriteItems(list, batch.Items());
        if (SameList(list, navigator_.CurrentList())) AppendItems(batch.Items());
    }
    if (!batch.Refused().empty())
        MessageBoxW(Handle(), RefusedNamesMessage(batch.Refused()).c_str(), L"警告",
                    MB_ICONWARNING | MB_OK);
    MessageBoxW(Handle(), L"导入完毕.", L"信息", MB_ICONINFORMATION | MB_OK);
}

void TZr_Form::MoveSelectedItems(const TPList& target) {
    MoveMenuMode = false;
    const TPList& source = navigator_.CurrentList();
    if (target == source || source.Name.empty()) return;
    if (target.Name.empty()) {
        MessageBoxW(Handle(), L"列表名称为空, 无法转移.", L"警告", MB_ICONWARNING | MB_OK);
        return;
    }
    ItemListView& view = *controls_->fileList;
    std::vector<size_t> rows = view.SelectedRows();
    if (rows.empty()) return;
    MoveItemsToList(source, target, ItemsOf(view, rows), [this](const std::wstring& icon) {
        return FileExists(InProgramFolder(icon, app_.ProgramFolder));
    });
    view.Remove(rows);
}

void TZr_Form::ShiftAll1Click() {
    if (controls_->fileList->Count() == 0) {
        MessageBoxW(Handle(), L"无任何可转移的Lunquo.", L"警告", MB_ICONWARNING | MB_OK);
        return;
    }
    OpenAddForm(AddPage::SELSHIFT);
}

// "前移": one place towards the end of the list.
void TZr_Form::Left1Click() {
    std::optional<size_t> row = controls_->fileList->FirstSelected();
    if (row && *row + 1 < controls_->fileList->Count()) FileListDragDrop(*row, *row + 1);
}

// "后移": one place towards its start.
void TZr_Form::Right1Click() {
    std::optional<size_t> row = controls_->fileList->FirstSelected();
    if (row && *row > 0) FileListDragDrop(*row, *row - 1);
}

void TZr_Form::OpenBatchAdd(BatchItemKind kind) {
    if (!addForm_ || IsWindowVisible(addForm_->Handle())) return;
    addForm_->BatchAddKind = kind;
    OpenAddForm(AddPage::AddLinks);
}

void TZr_Form::Add_AppLnkClick() {
    ShowAddItemPage(SingleItemKind::Application);
}

void TZr_Form::Add_WebLnkClick() {
    ShowAddItemPage(SingleItemKind::Web);
}

void TZr_Form::Add_DirLnkClick() {
    ShowAddItemPage(SingleItemKind::Folder);
}

// The page refuses to open when the settings name no bar for the kind.
void TZr_Form::ShowAddItemPage(SingleItemKind kind) {
    if (!addForm_ || IsWindowVisible(addForm_->Handle())) return;
    if (!addForm_->PageOf<SingleAddPage>(AddPage::S_AddItem).Open(kind)) return;
    OpenAddForm(AddPage::S_AddItem);
}

void TZr_Form::QAddItemClick() {
    MoveMenuMode = false;
    OpenAddForm(AddPage::Q_AddItem);
}

}  // namespace wq::ui
