/*
 * Shows the BarEditor's tree of bars and lists in a tree view and turns the user's choices and
 * menu commands into editor calls. Each tree item stores its bar and list indices in its lParam,
 * so a selection or a right-click maps back to a Place and then to ChooseBar or ChooseList on the
 * model. Each edit returns a TreeEdit, and Carry passes it on to the main window and rebuilds the
 * whole tree from the model. Selections the page makes itself are fenced by selectingItself_, so
 * they do not run the choosing path again. A bar move sets BarOrderChanged, and the side bar is
 * reloaded only when the dialog closes.
 */
#include "ui/add_form/edit_bar_page.h"

#include <windowsx.h>

#include <commctrl.h>

#include "platform/bar_icon.h"
#include "platform/file_dialogs.h"
#include "ui/add_form/add_form.h"
#include "ui/add_form/edit_bar_page_ids.h"
#include "ui/ui_metrics.h"

namespace wq::ui {
namespace {

// Tree indent in pixels at 96 DPI, scaled for the tree's DPI in OnInitDialog.
constexpr int kTreeIndent = 14;
constexpr wchar_t kIconFilter[] = L"ICO      FILE|*.ico";
constexpr wchar_t kDeleteListQuestion[] = L"删除列表将同时删除列表内所有快捷启动, 是否进行删除？";
constexpr wchar_t kDeleteBarQuestion[] = L"删除大项将同时讲子列表全部删除, 是否进行删除？";

// A tree item's place: its bar's index above, its list's index + 1 below (0 for a bar).
LPARAM ParamOf(size_t bar, std::optional<size_t> list) {
    // The list's index + 1 lets 0 mean the bar itself. Example: bar 2, list 0 gives 0x200000001,
    // and bar 2 alone gives 0x200000000.
    return static_cast<LPARAM>((static_cast<uint64_t>(bar) << 32) | (list ? *list + 1 : 0));
}

HTREEITEM InsertItem(HWND tree, HTREEITEM parent, const std::wstring& text, LPARAM param,
                     bool bold) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
    insert.item.pszText = const_cast<wchar_t*>(text.c_str());
    insert.item.lParam = param;
    insert.item.state = bold ? TVIS_BOLD : 0;
    // With only TVIS_BOLD in the mask, every other state bit is left to the tree.
    insert.item.stateMask = TVIS_BOLD;
    return TreeView_InsertItem(tree, &insert);
}

}  // namespace

EditBarPage::EditBarPage(AddFormContext& context)
    : AddFormPage(context, AddPage::EditBar_Item),
      editor_(context.app.StoreIni, context.app.ProgramFolder) {}

EditBarPage::~EditBarPage() {
    // The handle is null when the menu failed to load or OnInitDialog never ran.
    if (editsPop_) DestroyMenu(editsPop_);
}

void EditBarPage::OnInitDialog() {
    TreeView_SetIndent(Tree(), DpiOf(Tree()).Scale(kTreeIndent));
    iconImg_.Attach(Item(IDC_ICONIMG));
    // Loaded once per page; its first submenu is the pop-up shown by EditsPopAt.
    editsPop_ = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_EDITS_POP));
}

HWND EditBarPage::Tree() const {
    return Item(IDC_SECTION_LIST_BOX);
}

void EditBarPage::Prepare() {
    editor_.Tree().Fill(context_.main.SideBar().Sections());
    // The model was replaced, so the view is rebuilt from it.
    ShowTree();
}

void EditBarPage::DialogClosed() {
    if (!BarOrderChanged) return;
    // The flag is cleared before the reload, so a throwing LoadBars is not tried again at the next
    // close.
    BarOrderChanged = false;
    try {
        context_.main.LoadBars();
    } catch (...) {
        // The side bar keeps what it showed.
    }
}

bool EditBarPage::OnCommand(UINT id, UINT code, HWND control) {
    switch (id) {
        case IDC_EDIT_BAR_ITEMS_BUTTON:
            EditBar_ItemsClickBtn();
            return true;
        case IDC_EDIT_ICON_IMG_BUTTON:
            EditIconImgClickBtn();
            return true;
        case IDM_UP_MOVE1:
            UpMove1Click();
            return true;
        case IDM_DOWM_MOVE1:
            DowmMove1Click();
            return true;
        case IDM_DELETE1:
            Delete1Click();
            return true;
    }
    return AddFormPage::OnCommand(id, code, control);
}

LRESULT EditBarPage::OnNotify(const NMHDR& header) {
    if (header.idFrom != IDC_SECTION_LIST_BOX) return AddFormPage::OnNotify(header);
    switch (header.code) {
        case TVN_SELCHANGEDW: {
            // What the tree shows selected is what is chosen: the user's
            // clicks and keys, and the first item the tree selects by itself
            // when it takes the focus with none.
            if (selectingItself_) return 0;
            const auto& changed = reinterpret_cast<const NMTREEVIEWW&>(header);
            // An item whose lParam cannot be read chooses nothing.
            if (std::optional<Place> place = PlaceOf(changed.itemNew.hItem)) Choose(*place);
            return 0;
        }
        case NM_RCLICK:
            OnTreeRightClick();
            return TRUE;  // the menu is up: no WM_CONTEXTMENU
    }
    // Every other tree notification is answered with 0.
    return 0;
}

INT_PTR EditBarPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Shift+F10 or the menu key on the tree: the menu at the chosen item.
    if (message == WM_CONTEXTMENU && reinterpret_cast<HWND>(wParam) == Tree()) {
        RECT rect{};
        HTREEITEM selected = TreeView_GetSelection(Tree());
        // With no selection the rectangle stays zero, and the menu opens at the tree's top-left
        // corner.
        if (selected) TreeView_GetItemRect(Tree(), selected, &rect, TRUE);
        POINT at{rect.left, rect.bottom};
        ClientToScreen(Tree(), &at);
        // An lParam of -1 marks the keyboard; otherwise it holds the mouse position in screen
        // coordinates.
        EditsPopAt(lParam == -1 ? at : POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return TRUE;
    }
    return AddFormPage::HandleMessage(message, wParam, lParam);
}

std::optional<EditBarPage::Place> EditBarPage::PlaceOf(HTREEITEM item) const {
    if (!item) return std::nullopt;
    TVITEMW query{};
    query.mask = TVIF_PARAM;
    query.hItem = item;
    if (!TreeView_GetItem(Tree(), &query)) return std::nullopt;
    const auto param = static_cast<uint64_t>(query.lParam);
    Place place{static_cast<size_t>(param >> 32), std::nullopt};
    // The low half decodes the list: 0 means a bar, anything else is the list index + 1. Example:
    // 0x200000001 gives bar 2, list 0.
    if (const uint32_t list = static_cast<uint32_t>(param)) place.list = list - 1;
    return place;
}

void EditBarPage::Choose(const Place& place) {
    if (place.list)
        SectionListBoxSubItemClick(place.bar, *place.list);
    else
        SectionListBoxSectionClick(place.bar);
}

void EditBarPage::SectionListBoxSectionClick(size_t bar) {
    editor_.Tree().ChooseBar(bar);
    // A bar has no icon, so the icon field and the picture are emptied.
    SetItemText(IDC_EDIT_BAR_ITEMS, editor_.Tree().Bars()[bar].Name);
    SetItemText(IDC_EDIT_ICON_IMG, L"");
    iconImg_.Clear();
}

// A list's icon shows only when its file is there; else the field and the
// picture keep what they showed.
void EditBarPage::SectionListBoxSubItemClick(size_t bar, size_t list) {
    editor_.Tree().ChooseList(bar, list);
    SetItemText(IDC_EDIT_BAR_ITEMS, editor_.Tree().Bars()[bar].Lists[list]);
    const std::wstring icon = editor_.ChosenListIcon();
    // An empty path means the icon file was not found.
    const std::wstring path = FindBarIconFile(icon, context_.app.ProgramFolder);
    if (path.empty()) return;
    SetItemText(IDC_EDIT_ICON_IMG, icon);
    iconImg_.Show(path);
}

// A right-click on a bar or list first chooses it, as a click does; over no
// item the choice stays. EditsPop comes up either way.
void EditBarPage::OnTreeRightClick() {
    // NM_RCLICK carries no point, so the cursor position of the message being handled is taken, in
    // screen coordinates.
    const DWORD at = GetMessagePos();
    POINT screen{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    TVHITTESTINFO hit{screen, 0, nullptr};
    ScreenToClient(Tree(), &hit.pt);
    HTREEITEM item = TreeView_HitTest(Tree(), &hit);
    std::optional<Place> place = PlaceOf(item);
    if (!place) {
        EditsPopAt(screen);
        return;
    }
    // The item is selected without going through Choose, because the right-click handlers below do
    // the choosing themselves.
    SelectItself(item);
    if (place->list)
        SectionListBoxSubItemRClick(place->bar, *place->list, screen);
    else
        SectionListBoxSectionRClick(place->bar, screen);
}

void EditBarPage::SectionListBoxSectionRClick(size_t bar, POINT screen) {
    SectionListBoxSectionClick(bar);
    EditsPopAt(screen);
}

void EditBarPage::SectionListBoxSubItemRClick(size_t bar, size_t list, POINT screen) {
    SectionListBoxSubItemClick(bar, list);
    EditsPopAt(screen);
}

void EditBarPage::SelectItself(HTREEITEM item) {
    selectingItself_ = true;
    // A null item clears the tree's selection.
    TreeView_SelectItem(Tree(), item);
    selectingItself_ = false;
}

void EditBarPage::EditsPopAt(POINT screen) {
    // With the page as owner and no TPM_RETURNCMD, the picked command arrives as WM_COMMAND and is
    // handled in OnCommand's IDM_ cases.
    TrackPopupMenu(GetSubMenu(editsPop_, 0), TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, 0,
                   Handle(), nullptr);
}

void EditBarPage::EditBar_ItemsClickBtn() {
    const std::wstring typed = ItemText(IDC_EDIT_BAR_ITEMS);
    // On a refusal the typed text stays in the field so it can be corrected.
    if (!Carry(editor_.Rename(typed, context_.main.CurrentList()))) return;
    context_.main.DeleteHeader(typed);
    SetItemText(IDC_EDIT_BAR_ITEMS, L"");
}

// With a bar chosen the picker opens, and nothing changes.
void EditBarPage::EditIconImgClickBtn() {
    // The picker opens in the program's Images\Icons folder and proposes the last icon chosen.
    std::vector<std::wstring> chosen =
        OpenFiles({context_.form.Handle(), kIconFilter,
                   context_.app.ProgramFolder + L"Images\\Icons\\", lastIconFile_});
    if (chosen.empty()) return;
    // The file is remembered even when the editor refuses it.
    lastIconFile_ = chosen.front();
    TreeEdit edit = editor_.SetListIcon(lastIconFile_);
    // A refusal, or an edit that changed nothing, leaves the field and the picture as they were.
    if (!Carry(edit) || !edit.StoreChanged) return;
    SetItemText(IDC_EDIT_ICON_IMG, lastIconFile_);
    iconImg_.Show(lastIconFile_);
}

void EditBarPage::UpMove1Click() {
    // Carry shows any refusal itself; nothing else follows, so its result goes unused.
    Carry(editor_.Move(MoveDirection::Up));
}

void EditBarPage::DowmMove1Click() {
    Carry(editor_.Move(MoveDirection::Down));
}

void EditBarPage::Delete1Click() {
    const TreeChoice kind = editor_.Tree().Selection().Kind;
    if (kind == TreeChoice::Nothing) return;
    // A chosen list gets the list question, and a chosen bar gets the bar question.
    const wchar_t* question = kind == TreeChoice::List ? kDeleteListQuestion : kDeleteBarQuestion;
    // If the user declines, nothing is deleted.
    if (!context_.main.ASKMSG(question, Item(IDC_EDIT_BAR_ITEMS))) return;
    TreeEdit edit = editor_.Delete(context_.main.CurrentList());
    if (!Carry(edit) || !edit.StoreChanged) return;
    SetItemText(IDC_EDIT_ICON_IMG, L"");
    SetItemText(IDC_EDIT_BAR_ITEMS, L"");
    iconImg_.Clear();
}

bool EditBarPage::Carry(const TreeEdit& edit) {
    // The flag is set before the refusal check, so a bar move marked on the edit is honoured
    // whatever else it carries.
    if (edit.RebuildSideBar) BarOrderChanged = true;
    if (edit.Refused) {
        Message(edit.Refused->Text, MB_ICONERROR | MB_OK, edit.Refused->Caption);
        return false;
    }
    // An edit that changed nothing counts as carried out, and the tree is left untouched.
    if (!edit.StoreChanged) return true;
    MainFormLink& main = context_.main;
    // The main window is updated in a fixed order: list menus marked stale, then the deleted list,
    // the retargeted current list, the closed tab and the side bar; the tree is rebuilt after
    // these.
    main.MarkListMenusStale();
    if (edit.ShownListDeleted) main.CurrentListDeleted();
    if (edit.ShownListNow) main.RetargetCurrentList(TPList(main.CurrentList()), *edit.ShownListNow);
    if (edit.CloseTab) main.DeleteHeader(*edit.CloseTab);
    if (edit.SideBarChange) main.ChangeSideBar(edit.SideBarChange);
    ShowTree();
    // The warning comes last, over the rebuilt tree.
    if (edit.Warning) Message(*edit.Warning, MB_ICONWARNING | MB_OK, L"警告");
    return true;
}

// Bars in bold, each open on its lists, and the chosen item selected.
void EditBarPage::ShowTree() {
    HWND tree = Tree();
    // Redraw stays off while the items are rebuilt, and turns back on with a full repaint at the
    // end.
    SendMessageW(tree, WM_SETREDRAW, FALSE, 0);
    // Deleting every item changes the selection, which must not choose anything.
    selectingItself_ = true;
    TreeView_DeleteAllItems(tree);
    selectingItself_ = false;
    const BarTree& model = editor_.Tree();
    const TreeSelection& choice = model.Selection();
    HTREEITEM chosen = nullptr;
    for (size_t b = 0; b < model.Bars().size(); ++b) {
        const TreeBar& bar = model.Bars()[b];
        HTREEITEM barItem = InsertItem(tree, TVI_ROOT, bar.Name, ParamOf(b, std::nullopt), true);
        if (choice.Kind == TreeChoice::Bar && choice.Bar == b) chosen = barItem;
        for (size_t l = 0; l < bar.Lists.size(); ++l) {
            HTREEITEM listItem = InsertItem(tree, barItem, bar.Lists[l], ParamOf(b, l), false);
            if (choice.Kind == TreeChoice::List && choice.Bar == b && choice.List == l)
                chosen = listItem;
        }
        // Each bar is expanded only after its lists are inserted.
        TreeView_Expand(tree, barItem, TVE_EXPAND);
    }
    // When the model has nothing chosen, chosen stays null and the selection is cleared.
    SelectItself(chosen);
    if (chosen) TreeView_EnsureVisible(tree, chosen);
    SendMessageW(tree, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(tree, nullptr, TRUE);
}

}  // namespace wq::ui
