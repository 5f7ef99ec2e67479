/*
 * The batch-add page keeps its pending rows in `rows_`. The list view holds none of their text;
 * ShowRows only sets the item count, and LVN_GETDISPINFOW copies each cell out of `rows_` by
 * index. Rows arrive from the typed entry after CheckBatchEntry, from the multi-file import, and
 * through AddToItem from outside. AddFilesClick plans the whole batch, writes it and then clears
 * the rows. Prepare runs on each show: it resets the entry fields and adapts them to BatchAddKind,
 * but keeps the rows.
 */
#include "ui/add_form/batch_add_page.h"

#include <commctrl.h>

#include <iterator>

#include "core/add_form/item_entry.h"
#include "ui/add_form/add_form.h"
#include "ui/add_form/batch_add_page_ids.h"
#include "ui/add_form/item_fields.h"
#include "ui/ui_metrics.h"

namespace wq::ui {
namespace {

// The pending rows' columns: name, arguments, target; at 96 DPI.
constexpr int kColumnWidths[] = {100, 70, 193};

// Column 0 is the name, 1 the arguments and any other column the target, in the order of
// kColumnWidths.
const std::wstring& ColumnText(const ItemRow& row, int column) {
    switch (column) {
        case 0:
            return row.Name;
        case 1:
            return row.Arguments;
        default:
            return row.Target;
    }
}

}  // namespace

BatchAddPage::BatchAddPage(AddFormContext& context) : AddFormPage(context, AddPage::AddLinks) {}

BatchAddPage::~BatchAddPage() {
    // The menu loaded in OnInitDialog is freed only here.
    if (filesMenu_) DestroyMenu(filesMenu_);
}

void BatchAddPage::OnInitDialog() {
    HWND files = Item(IDC_FILES);
    ListView_SetExtendedListViewStyle(files, LVS_EX_FULLROWSELECT);
    AddColumns(files);
    // Only submenu 0 of this resource is shown, in FilesContextMenu.
    filesMenu_ = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_FILES_POP));
    hints_.SetDialog(Handle());
    hints_.Set(Item(IDC_BUTTON_ADDLNK), L"添加到列表.");
}

// Scaled with the DPI; narrowed in proportion where the dialog's font makes
// the list narrower than that, so that no row needs scrolling sideways.
void BatchAddPage::AddColumns(HWND files) {
    const Dpi dpi = DpiOf(Handle());
    int total = 0;
    for (int width : kColumnWidths) total += dpi.Scale(width);
    RECT client;
    GetClientRect(files, &client);
    for (int column = 0; column < static_cast<int>(std::size(kColumnWidths)); ++column) {
        LVCOLUMNW format{};
        format.mask = LVCF_WIDTH;
        format.cx = dpi.Scale(kColumnWidths[column]);
        // With scaled widths 100, 70 and 193 (total 363) in a list 300 pixels wide, the first
        // column becomes MulDiv(100, 300, 363) = 83.
        if (total > client.right) format.cx = MulDiv(format.cx, client.right, total);
        ListView_InsertColumn(files, column, &format);
    }
}

std::wstring BatchAddPage::Caption() const {
    return BatchAddCaption(context_.form.BatchAddKind);
}

void BatchAddPage::Prepare() {
    const BatchItemKind kind = context_.form.BatchAddKind;
    // The entry fields are cleared on each show; `rows_` is not.
    for (int id : {IDC_EDIT_LNKNAME, IDC_EDIT_LNKPATH, IDC_EDIT_LNKARG}) SetItemText(id, L"");
    // Web entries have no browse button, only Application entries take arguments, and only
    // Application kinds can use the import menu entry.
    ShowWindow(Item(IDC_EDIT_LNKPATH_BUTTON), kind == BatchItemKind::Web ? SW_HIDE : SW_SHOW);
    EnableWindow(Item(IDC_EDIT_LNKARG), kind == BatchItemKind::Application);
    EnableMenuItem(filesMenu_, IDM_VOLIMPORT,
                   MF_BYCOMMAND | (kind == BatchItemKind::Application ? MF_ENABLED : MF_GRAYED));
    SetItemText(IDC_LAB_PATHTEXT, kind == BatchItemKind::Web ? L"网址：" : L"路径：");
    FillDropDown(Item(IDC_SECLIST_), context_.app.StoreIni.ReadSection(store::kBarList));
    SecList_Change();
}

bool BatchAddPage::OnCommand(UINT id, UINT code, HWND control) {
    // This test must come before the BN_CLICKED filter: CBN_SELCHANGE has a nonzero code and would
    // otherwise go to the base class, which ignores it.
    if (id == IDC_SECLIST_ && code == CBN_SELCHANGE) {
        SecList_Change();
        return true;
    }
    // Buttons and menu entries both come with code 0.
    if (code != BN_CLICKED) return AddFormPage::OnCommand(id, code, control);
    switch (id) {
        case IDC_BUTTON_ADDLNK:
            Button_AddLnkClick();
            return true;
        case IDC_EDIT_LNKPATH_BUTTON:
            Edit_LnkPathButtonClick();
            return true;
        case IDC_ADDFILES:
            AddFilesClick();
            return true;
        case IDC_DELALL:
        // The clear button and the clear menu entry do the same.
        case IDM_CLEAR1:
            DelAllClick();
            return true;
        case IDM_VOLIMPORT:
            VolImportClick();
            return true;
        case IDM_DELETE2:
            Delete2Click();
            return true;
    }
    return AddFormPage::OnCommand(id, code, control);
}

LRESULT BatchAddPage::OnNotify(const NMHDR& header) {
    if (header.idFrom != IDC_FILES) return AddFormPage::OnNotify(header);
    switch (header.code) {
        case LVN_GETDISPINFOW:
            // For LVN_GETDISPINFOW the header begins an NMLVDISPINFOW, so the cast reads the whole
            // structure.
            FilesGetDispInfo(reinterpret_cast<const NMLVDISPINFOW&>(header));
            return 0;
        case NM_RCLICK:
            FilesContextMenu();
            return 0;
    }
    // Other list view notifications are answered with 0 and nothing else.
    return 0;
}

// The list box follows the bar box; a bar without lists empties it, so that
// nothing is written into a list of another bar's name.
void BatchAddPage::SecList_Change() {
    std::wstring bar = ItemText(IDC_SECLIST_);
    std::vector<std::wstring> lists;
    // An empty bar text leaves the list box empty.
    if (!bar.empty()) lists = ReadListNames(context_.app.StoreIni, bar);
    FillDropDown(Item(IDC_VALLIST), lists);
}

void BatchAddPage::Button_AddLnkClick() {
    RowPlan plan = CheckBatchEntry({context_.form.BatchAddKind, ItemText(IDC_EDIT_LNKPATH),
                                    ItemText(IDC_EDIT_LNKNAME), ItemText(IDC_EDIT_LNKARG)},
                                   SystemEntryProbes(context_.app.ProgramFolder));
    // On refusal the typed fields stay as they are and no row is added.
    if (plan.refusal) {
        Message(*plan.refusal, MB_ICONERROR | MB_OK);
        return;
    }
    AddToItem(plan.row.Target, plan.row.Name, plan.row.Arguments);
}

void BatchAddPage::Edit_LnkPathButtonClick() {
    const EntryFields fields{Handle(), IDC_EDIT_LNKPATH, IDC_EDIT_LNKNAME, IDC_EDIT_LNKARG};
    // Web has nothing to browse; Prepare also hides the button for that kind.
    switch (context_.form.BatchAddKind) {
        case BatchItemKind::Application:
            BrowseProgram(fields, SystemEntryProbes(context_.app.ProgramFolder));
            break;
        case BatchItemKind::Folder:
            BrowseFolder(fields);
            break;
        case BatchItemKind::Web:
            break;
    }
}

// "批量导入": a shortcut without a target file ends the import there, silently.
void BatchAddPage::VolImportClick() {
    std::vector<std::wstring> files = PickProgramFiles(Handle());
    for (const ItemRow& row : ImportFiles(files, SystemEntryProbes(context_.app.ProgramFolder)))
        AddToItem(row.Target, row.Name, row.Arguments);
}

void BatchAddPage::AddToItem(const std::wstring& target, const std::wstring& name,
                             const std::wstring& arguments) {
    rows_.push_back({name, target, arguments, L""});
    ShowRows();
}

void BatchAddPage::Delete2Click() {
    // The first selected index, or -1 when nothing is selected.
    int selected = ListView_GetNextItem(Item(IDC_FILES), -1, LVNI_SELECTED);
    if (selected < 0) return;
    // The view's row indices match `rows_`, because the view shows rows only by index.
    rows_.erase(rows_.begin() + selected);
    // No row is left selected in the place of the deleted one.
    ListView_SetItemState(Item(IDC_FILES), -1, 0, LVIS_SELECTED);
    ShowRows();
}

void BatchAddPage::DelAllClick() {
    rows_.clear();
    ShowRows();
}

// "添加所有": every row into the chosen list in one write of its file.
void BatchAddPage::AddFilesClick() {
    AppContext& app = context_.app;
    BatchPlan plan = PlanBatchWrite(rows_, ItemText(IDC_SECLIST_), ItemText(IDC_VALLIST),
                                    app.StoreIni, app.ProgramFolder);
    // A refused plan writes nothing and keeps the pending rows.
    if (plan.refusal) {
        Message(*plan.refusal, MB_ICONERROR | MB_OK, L"错误");
        return;
    }
    WriteItems(plan.list, plan.items);
    Message(L"全部添加成功.", MB_ICONINFORMATION | MB_OK, L"信息");
    // When the main window shows the same list, the items are appended there without reloading it.
    // The rows are then cleared.
    if (SameList(plan.list, context_.main.CurrentList())) context_.main.AppendItems(plan.items);
    DelAllClick();
}

void BatchAddPage::FilesContextMenu() {
    POINT cursor;
    GetCursorPos(&cursor);
    // Menu choices come back to this page as WM_COMMAND with code 0 and go through OnCommand.
    TrackPopupMenuEx(GetSubMenu(filesMenu_, 0), TPM_RIGHTBUTTON, cursor.x, cursor.y, Handle(),
                     nullptr);
}

void BatchAddPage::FilesGetDispInfo(const NMLVDISPINFOW& info) const {
    const LVITEMW& item = info.item;
    // Requests without LVIF_TEXT or for indices outside `rows_` are ignored.
    if (!(item.mask & LVIF_TEXT) || item.iItem < 0 ||
        static_cast<size_t>(item.iItem) >= rows_.size())
        return;
    // lstrcpynW cuts the text to fit cchTextMax, terminator included.
    lstrcpynW(item.pszText, ColumnText(rows_[item.iItem], item.iSubItem).c_str(), item.cchTextMax);
}

void BatchAddPage::ShowRows() {
    HWND files = Item(IDC_FILES);
    // LVSICF_NOSCROLL keeps the scroll position. The invalidate is needed because the view has no
    // text except through the callback.
    ListView_SetItemCountEx(files, static_cast<int>(rows_.size()), LVSICF_NOSCROLL);
    InvalidateRect(files, nullptr, TRUE);
}

}  // namespace wq::ui
