// The main window's parts and how they are shown: controls, layout, menus,
// commands, the 查看 options, the caption buttons, the tray and hotkeys.
#include <windows.h>

#include <shellapi.h>

#include <utility>

#include "core/config/config_keys.h"
#include "core/shell/maker_pages.h"
#include "core/shell/web_address.h"
#include "platform/process.h"
#include "ui/skin_engine.h"
#include "ui/run_list_form.h"
#include "ui/zr_form_ids.h"
#include "ui/zr_form_parts.h"

namespace wq::ui {
namespace {

// Loads the menu from the running executable's own resources. The returned top-level menu belongs
// to the caller, and Menus' destructor destroys it.
HMENU LoadMenuResource(int id) {
    return LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
}

// A field-for-field copy, because LayoutRect and RECT keep the same four edges.
RECT ToRect(const LayoutRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// `whole` in the coordinates of the part placed at `part`.
RECT ToRectWithin(const LayoutRect& whole, const LayoutRect& part) {
    // For example, a band {0,0,800,60} and a tool bar placed at {0,30,800,60} give {0,-30,800,30}.
    // The band starts 30 pixels above the tool bar's own top, so the bar paints the lower half of
    // the shared band behind itself.
    return {whole.left - part.left, whole.top - part.top, whole.right - part.left,
            whole.bottom - part.top};
}

// The 查看 entries that show or hide a window part, with their keys.
struct ViewPartEntry {
    UINT id;
    // The configuration key that SetViewPart writes when this entry is toggled.
    const BoolKey& key;
    // Picks which flag of ViewParts the entry toggles and marks, read as layout_.parts.*part.
    bool ViewParts::*part;
};

// An id in this table is sent to SetViewPart before OnCommand's switch, and CheckViewOptions marks
// it from the same flag, so the switch must not handle these ids too.
const ViewPartEntry kViewPartEntries[] = {
    {IDM_MV_BAR, config::SHOW_LISTBAR, &ViewParts::sideBar},
    {IDM_MV_TOOLBAR, config::SHOW_TOOLBAR, &ViewParts::toolBar},
    {IDM_MV_FASTBAR, config::SHOW_FASTBAR, &ViewParts::tabs},
    {IDM_MV_SEARCHBAR, config::SHOW_SEARCHBAR, &ViewParts::searchBar},
    {IDM_MV_BUTTONTRAY, config::SHOW_BUTTON_TRAY, &ViewParts::trayButton},
    {IDM_MV_BUTTONROLLUP, config::SHOW_BUTTON_ROLLUP, &ViewParts::rollUpButton},
    {IDM_MV_INFOBAR, config::SHOW_INFOBAR, &ViewParts::infoBar},
};

// A linear search over the seven entries. Null means the id is not a view-part command, and
// OnCommand and CheckViewOptions rely on that.
const ViewPartEntry* FindViewPart(UINT id) {
    for (const ViewPartEntry& entry : kViewPartEntries)
        if (entry.id == id) return &entry;
    return nullptr;
}

// A rectangle with no width or no height hides the control instead of sizing it to nothing, so a
// part the layout leaves out disappears. `positions` is overwritten because DeferWindowPos may
// hand back a different handle for the batch.
void Place(HDWP& positions, HWND window, const LayoutRect& rect) {
    bool shown = rect.Width() > 0 && rect.Height() > 0;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    positions = DeferWindowPos(positions, window, nullptr, rect.left, rect.top, rect.Width(),
                               rect.Height(), flags);
}

}  // namespace

// Each popup is submenu 0 of its resource menu, and shiftMenu is the entry at position 5 of the
// file-list popup. The GetSubMenu handles read their parent menus, so those parents must be
// declared before them in Menus, because members are built in declaration order. addSysItemPop
// starts empty and is filled elsewhere.
TZr_Form::Menus::Menus()
    : main(LoadMenuResource(IDR_MAIN_MENU)),
      tray(LoadMenuResource(IDR_TRAY_POP)),
      conl(LoadMenuResource(IDR_CONL_POP)),
      fileList(LoadMenuResource(IDR_FILE_LIST_POP)),
      buttonBar(LoadMenuResource(IDR_BUTTON_BAR_POP)),
      addPopup(LoadMenuResource(IDR_ADD_POPUP_MENU)),
      trayPop(GetSubMenu(tray, 0)),
      conlPop(GetSubMenu(conl, 0)),
      fileListPop(GetSubMenu(fileList, 0)),
      buttonBarPop(GetSubMenu(buttonBar, 0)),
      addPopupMenu(GetSubMenu(addPopup, 0)),
      addSysItemPop(CreatePopupMenu()),
      shiftMenu(GetSubMenu(fileListPop, 5)) {}

TZr_Form::Menus::~Menus() {
    // Only the six loaded roots and the one created popup are destroyed. Destroying a root also
    // destroys its submenus, so the handles borrowed with GetSubMenu are left out.
    for (HMENU menu : {main, tray, conl, fileList, buttonBar, addPopup, addSysItemPop})
        DestroyMenu(menu);
}

// The skin's band picture is tried first, and a flat band colour fills the band only when
// PaintPicture returns false. A one-pixel line in the band-line colour then runs along the bottom.
// For example, a band {0,30,800,90} gets its line at {0,89,800,90}. An empty band paints nothing.
void PaintBand(HDC dc, const LayoutRect& band) {
    if (band.Height() <= 0) return;
    RECT rect = ToRect(band);
    if (!PaintPicture(dc, CurrentLook().bandPicture, rect, rect)) {
        SetDCBrushColor(dc, ColorOf(CurrentLook().band));
        FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
    RECT line{rect.left, rect.bottom - 1, rect.right, rect.bottom};
    SetDCBrushColor(dc, ColorOf(CurrentLook().bandLine));
    FillRect(dc, &line, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// The order matters. menus_ comes before the menu bar, tray pictures and popups that use its
// handles. frame_ comes before MeasureMetrics, which asks it for the caption height. Every control
// exists before ApplyCommandStates reads the file list's selection. Metrics are measured last,
// because they query the menu bar, search panel and info bar.
void TZr_Form::CreateControls() {
    HWND window = Handle();
    ErrorReport& errors = app_.Errors;
    menus_ = std::make_unique<Menus>();
    controls_ = std::make_unique<Controls>();
    Controls& c = *controls_;
    frame_ =
        std::make_unique<FormFrame>(window, [this](CaptionButton b) { CaptionButtonClick(b); });
    c.menuBar = std::make_unique<MenuBar>(errors, window, menus_->main);
    c.menuBar->Create(IDC_MENU_BAR);
    c.toolBar.Create(window, IDC_TOOL_BAR);
    trayPictures_.SetDpi(DpiOf(window));
    trayPictures_.Attach(menus_->trayPop);
    trayPictures_.AttachSubMenu(menus_->trayPop, kTrayHelpPosition, kHelpPicture);
    barIcon_.SetIconSize(DpiOf(window).Scale(kBarIconSize));
    c.buttonsBar = std::make_unique<ButtonsBar>(
        errors, barIcon_.Handle(),
        ButtonsBarEvents{
            [this](int section) { ButtonBarClick(section); },
            [this](const ButtonsBarItem& item) { BtnBarItemEvent(item); },
            [this](POINT screen, BarPlace) { ShowPopup(menus_->buttonBarPop, screen); }});
    // Created with an empty rectangle, because Relayout gives it its real place.
    c.buttonsBar->Create(window, RECT{});
    // ButtonsBar::Create takes no control id, so the id is set afterwards, as the other controls
    // get theirs through Create.
    SetWindowLongPtrW(c.buttonsBar->Handle(), GWLP_ID, IDC_BUTTONS_BAR);
    c.splitter = std::make_unique<Splitter>(errors, [this](int left) { SplitterMoved(left); });
    c.splitter->Create(window, IDC_SPLITTER);
    c.header.Create(window, IDC_HEADER);
    c.fileList = std::make_unique<ItemListView>(
        errors,
        ItemListEvents{[this](HDROP drop) { FileListDropFiles(drop); },
                       [this](POINT client, bool ctrl) { FileListMouseMove(client, ctrl); },
                       [this](UINT key) { FileListKeyDown(key); },
                       [this](size_t dragged, size_t target) { FileListDragDrop(dragged, target); }});
    c.fileList->Create(window, IDC_FILE_LIST);
    RenewItemIcons();
    c.searchPanel = std::make_unique<SearchPanel>(
        errors,
        SearchPanelEvents{[this](bool) { SearchPanelRolled(); }, [this] { Button_FindClick(); },
                          [this] { Button_StopFindClick(); }, [this] { SearchBoxToHits(); }});
    c.searchPanel->Create(window, IDC_SEARCH_PANEL);
    c.infoBar = std::make_unique<InfoBarPanel>(errors, [this] { PathEditButtonClick(); });
    c.infoBar->Create(window, IDC_INFO_BAR);
    worker_ = std::make_unique<ListWorker>(
        errors, ListWorkerEvents{[this](uint64_t) { WorkerStarted(); },
                                 [this](uint64_t generation, const std::vector<ListRow>& rows) {
                                     WorkerRows(generation, rows);
                                 },
                                 [this](uint64_t generation) { WorkerEnded(generation); }});
    // Command states go into the menu before the menu bar is refreshed, so the first drawing
    // already shows them.
    ApplyCommandStates(menus_->main);
    c.menuBar->Refresh();
    c.toolBar.ApplyStates(CurrentCommandState());
    // The designed side-bar width is scaled to the window's DPI. Later changes come only through
    // SplitterMoved.
    layout_.sideBarWidth = DpiOf(window).Scale(MainFormSettings::kDesignedBarWidth);
    layout_.metrics = MeasureMetrics();
}

LayoutMetrics TZr_Form::MeasureMetrics() const {
    Dpi dpi = DpiOf(Handle());
    const Controls& c = *controls_;
    LayoutMetrics m;
    // Kept at least one pixel, even if scaling ever rounds a one-pixel border down to zero.
    m.border = std::max(1, dpi.Scale(1));
    m.padding = dpi.Scale(4);
    // The grip for resizing is the border plus the padding inside it.
    m.resizeGrip = m.border + m.padding;
    m.caption = frame_->CaptionHeight();
    m.captionButton = dpi.Scale(40);
    m.menuBar = c.menuBar->PreferredHeight();
    m.toolBar = dpi.Scale(CurrentLook().toolBarHeight);
    m.splitter = dpi.Scale(10);
    m.header = dpi.Scale(24);
    m.searchCaption = c.searchPanel->CaptionHeight();
    m.searchBody = c.searchPanel->BodyHeight();
    m.infoBar = c.infoBar->PreferredHeight();
    m.minListWidth = dpi.Scale(120);
    m.minSideBarWidth = dpi.Scale(40);
    return m;
}

// Copies the client size, the maximized state and the search panel's roll state into layout_.
// LayoutMainForm then computes every part's rectangle into placed_, and the frame gets the same
// result. All eight child windows move in one deferred batch, so they do not repaint one by one.
// The menu bar and tool bar learn where the band lies relative to themselves, and the whole client
// area is repainted without erasing, so the band and frame are drawn again.
void TZr_Form::Relayout() {
    RECT client;
    GetClientRect(Handle(), &client);
    layout_.width = client.right;
    layout_.height = client.bottom;
    layout_.maximized = IsZoomed(Handle());
    layout_.searchRolledDown = controls_->searchPanel->RolledDown();
    placed_ = LayoutMainForm(layout_);
    frame_->SetLayout(placed_, layout_);

    Controls& c = *controls_;
    // The count 8 matches the eight Place calls that follow.
    HDWP positions = BeginDeferWindowPos(8);
    Place(positions, c.menuBar->Handle(), placed_.menuBar);
    Place(positions, c.toolBar.Handle(), placed_.toolBar);
    Place(positions, c.buttonsBar->Handle(), placed_.sideBar);
    Place(positions, c.splitter->Handle(), placed_.splitter);
    Place(positions, c.header.Handle(), placed_.header);
    Place(positions, c.fileList->Handle(), placed_.fileList);
    Place(positions, c.searchPanel->Handle(), placed_.searchPanel);
    Place(positions, c.infoBar->Handle(), placed_.infoBar);
    EndDeferWindowPos(positions);
    c.menuBar->SetBackdrop(ToRectWithin(placed_.band, placed_.menuBar));
    c.toolBar.SetBackdrop(ToRectWithin(placed_.band, placed_.toolBar));
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TZr_Form::SplitterMoved(int left) {
    // `left` is the splitter's new left edge in client coordinates, and the width is measured from
    // the side bar's left edge. For example, a side bar at 6 and a splitter dragged to 206 ask for
    // 200, which ClampSideBarWidth then limits.
    layout_.sideBarWidth = ClampSideBarWidth(left - placed_.sideBar.left, layout_);
    Relayout();
}

void TZr_Form::SearchPanelRolled() {
    Relayout();
}

// Minimize, maximize and close go through WM_SYSCOMMAND, so they take the same path as the system
// menu. Maximize toggles between SC_MAXIMIZE and SC_RESTORE. Tray and RollUp run this form's own
// actions.
void TZr_Form::CaptionButtonClick(CaptionButton button) {
    switch (button) {
        case CaptionButton::Tray:
            Form_HideOrShow();
            break;
        case CaptionButton::RollUp:
            RollUpOrDown();
            break;
        case CaptionButton::Minimize:
            SendMessageW(Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
            break;
        case CaptionButton::Maximize:
            SendMessageW(Handle(), WM_SYSCOMMAND, IsZoomed(Handle()) ? SC_RESTORE : SC_MAXIMIZE, 0);
            break;
        case CaptionButton::Close:
            SendMessageW(Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case CaptionButton::None:
            break;
    }
}

void TZr_Form::RollUpOrDown() {
    // Restoring first makes the height saved below the restored window's height, not the maximized
    // one.
    if (IsZoomed(Handle())) ShowWindow(Handle(), SW_RESTORE);
    RECT window;
    GetWindowRect(Handle(), &window);
    int height;
    // rolledDownHeight_ holds the full height while the window is rolled up and is empty while it
    // is down. For example, a window 600 tall with a caption of 30 and a border of 1 rolls up to
    // 30 + 2 = 32, and the next call sets it back to 600. The width stays as it is.
    if (rolledDownHeight_) {
        height = *rolledDownHeight_;
        rolledDownHeight_.reset();
    } else {
        rolledDownHeight_ = window.bottom - window.top;
        height = layout_.metrics.caption + 2 * layout_.metrics.border;
    }
    frame_->SetRolledUp(rolledDownHeight_.has_value());
    SetWindowPos(Handle(), nullptr, 0, 0, window.right - window.left, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CommandState TZr_Form::CurrentCommandState() const {
    // Counts the selected rows and tells whether a list is open, judged by a non-empty current
    // list name.
    return {controls_->fileList->SelectedRows().size(), !navigator_.CurrentList().Name.empty()};
}

// Enabled states from the command table, check marks from the view state.
void TZr_Form::ApplyCommandStates(HMENU menu) {
    EnableCommands(menu, CurrentCommandState());
    CheckViewOptions(menu);
}

// Recurses into submenus. A popup entry's GetMenuItemID is not a view id, so it is skipped.
// Entries that match no view option get no CheckMenuItem call, so marks set elsewhere stay.
// CheckMenuItem here looks the item up by command id.
void TZr_Form::CheckViewOptions(HMENU menu) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU submenu = GetSubMenu(menu, i)) {
            CheckViewOptions(submenu);
            continue;
        }
        UINT id = GetMenuItemID(menu, i);
        std::optional<bool> checked;
        if (const ViewPartEntry* entry = FindViewPart(id)) checked = layout_.parts.*entry->part;
        if (id == IDM_MV_ICON) checked = app_.Options.listViewStyle == kLargeIcons;
        if (id == IDM_MV_SMALLICON) checked = app_.Options.listViewStyle == kSmallIcons;
        if (id == IDM_MV_REPORT) checked = app_.Options.listViewStyle == kReport;
        if (id == IDM_MV_IATOP) checked = app_.Options.arrangeTopDown;
        if (id == IDM_MV_IALEFT) checked = !app_.Options.arrangeTopDown;
        if (checked) CheckMenuItem(menu, id, *checked ? MF_CHECKED : MF_UNCHECKED);
    }
}

void TZr_Form::OnInitMenuPopup(HMENU popup) {
    // FileListPopPopup and AddSysItemPopPopup: the list menus as the store now has them.
    bool listMenus = popup == menus_->fileListPop || popup == menus_->addSysItemPop;
    // The list menus are rebuilt only when the navigator reports them stale, and only for the two
    // popups that show them.
    if (listMenus && navigator_.State() == ListState::ListMenusStale) BuildListMenus();
    if (popup == menus_->trayPop) {
        // The caption only: the entry keeps its picture, which follows the same flag.
        MENUITEMINFOW caption{};
        caption.cbSize = sizeof(caption);
        caption.fMask = MIIM_STRING;
        // dwTypeData is a non-const pointer. With MIIM_STRING, SetMenuItemInfoW only reads the
        // text, so the cast is needed only for the type. The caption is the opposite of the
        // window's current state.
        caption.dwTypeData = const_cast<wchar_t*>(hideOrShowSaysHide_ ? L"隐藏" : L"显示");
        SetMenuItemInfoW(popup, IDM_HIDE_OR_SHOW, FALSE, &caption);
    }
    ApplyCommandStates(popup);
}

void TZr_Form::ShowPopup(HMENU popup, POINT screen) {
    // Without the foreground the menu would not close when clicked away.
    SetForegroundWindow(Handle());
    TrackPopupMenuEx(popup, TPM_RIGHTBUTTON, screen.x, screen.y, Handle(), nullptr);
    // Posting a message after the menu ends lets the window process a message of its own once
    // tracking is over. This keeps a following popup from being dismissed at once.
    PostMessageW(Handle(), WM_NULL, 0, 0);
}

// For the add and edit dialog, which holds this window disabled: the menu
// gives back its choice, which then runs as the menu's own command.
void TZr_Form::PopupAddSysItemPop(HWND owner, POINT screen) {
    if (navigator_.State() == ListState::ListMenusStale) BuildListMenus();
    // TPM_RETURNCMD makes the call return the chosen id instead of posting WM_COMMAND to the
    // disabled form. A dismissed menu returns 0, so nothing runs.
    const UINT id =
        static_cast<UINT>(TrackPopupMenuEx(menus_->addSysItemPop, TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                           screen.x, screen.y, owner, nullptr));
    if (id) OnCommand(id);
}

// Routes the command in this order: view parts first, then the two list-menu id ranges, then the
// switch. Each range is half-open and kListMenuIdCount long, and its offset is the list entry's
// index. For example, kShiftMenuFirstId + 3 calls File_Menu_Event(3). An id that matches nothing
// does nothing.
void TZr_Form::OnCommand(UINT id) {
    if (FindViewPart(id)) return SetViewPart(id);
    if (id >= kShiftMenuFirstId && id < kShiftMenuFirstId + kListMenuIdCount)
        return File_Menu_Event(id - kShiftMenuFirstId);
    if (id >= kAddSysItemFirstId && id < kAddSysItemFirstId + kListMenuIdCount)
        return AddDskEvent(id - kAddSysItemFirstId);
    switch (id) {
        case IDM_MV_ICON:
            return SetListViewStyle(kLargeIcons, true);
        case IDM_MV_SMALLICON:
            return SetListViewStyle(kSmallIcons, true);
        case IDM_MV_REPORT:
            return SetListViewStyle(kReport, true);
        case IDM_MV_IATOP:
            return SetArrangement(true, true);
        case IDM_MV_IALEFT:
            return SetArrangement(false, true);
        case IDM_HELP_DOC:
            return HelpDoc1Click();
        case IDM_TO_DESKTOP:
            return N2Click();
        case IDM_TO_SENDTO:
            return N3Click();
        case IDM_ICON_REPLACE:
            return Reup1Click();
        case IDM_ICON_RESTORE:
            return RlDown1Click();
        case IDM_WEB_BROWSER:
            return ReWebBor1Click();
        case IDM_OPEN_LNK_DIR:
            return OpenLnkDir1Click();
        case IDM_GET_ICONS:
            return GetFileIocns1Click();
        case IDM_FILE_INFO:
            return VewExeInfo1Click();
        case IDM_DEMO:
            return OpenMakerPage(kDemoPage);
        case IDM_GUESTBOOK:
            return OpenMakerPage(kGuestbookPage);
        case IDM_ABOUT:
            return About1Click();
        case IDM_CHECK_UPDATE:
            return CheckUpdate1Click();
        case IDM_HIDE_OR_SHOW:
            return Form_HideOrShow();
        case IDM_EXIT:
            return ExitClick();
        case IDM_CLOSE_CURRENT:
            return Close_DClick();
        case IDM_CLOSE_ALL:
            return Close_AllClick();
        case IDM_RUN_ITEM:
            return M_RUNITEMClick();
        case IDM_DELETE:
            return DelMenu1Click();
        case IDM_DELETE_ALL:
            return DelAllMenu1Click();
        case IDM_RENAME:
            return ReNameMenu1Click();
        case IDM_SHIFT_ALL:
            return ShiftAll1Click();
        case IDM_MOVE_LEFT:
            return Left1Click();
        case IDM_MOVE_RIGHT:
            return Right1Click();
        case IDM_NEW_LIST:
            return OpenAddForm(AddPage::NewListTab);
        case IDM_ADD_APP:
            return Add_AppLnkClick();
        case IDM_ADD_WEB:
            return Add_WebLnkClick();
        case IDM_ADD_DIR:
            return Add_DirLnkClick();
        case IDM_BATCH_FILE:
        // The links button of the tool bar and the batch-file entry open the same batch dialog for
        // applications.
        case IDM_ADD_LINKS:
            return OpenBatchAdd(BatchItemKind::Application);
        case IDM_BATCH_WEB:
            return OpenBatchAdd(BatchItemKind::Web);
        case IDM_BATCH_DIR:
            return OpenBatchAdd(BatchItemKind::Folder);
        case IDM_RUN_RECORD:
            return OpenAddForm(AddPage::RunInfoTab);
        case IDM_EDIT_BAR:
            return OpenAddForm(AddPage::EditBar_Item);
        case IDM_RECYCLE_BIN:
            return OpenAddForm(AddPage::RepItem);
        case IDM_QUICK_ADD:
            return QAddItemClick();
        case IDM_SETTINGS:
            return setting1Click();
        case IDM_FIND:
            return FocusSearchBox();
        case IDM_BACKUP_INI:
            return BackUpIni1Click();
        case IDM_LOAD_INI:
            return LoadIni1Click();
        case IDOK:
            // Enter, as the dialog keyboard handling of the message loop reports it.
            if (GetFocus() == controls_->fileList->Handle()) M_RUNITEMClick();
            if (GetFocus() == controls_->searchPanel->SearchBox()) Button_FindClick();
            return;
    }
}

// Notifications are routed by the window that sent them. The file list goes to its own handler.
// The header and tool bar handle custom drawing, clicks and their popups, and return 0 for any
// other code. Tooltip text requests from any other sender are answered by MainToolBar::OnGetHint.
LRESULT TZr_Form::OnNotify(const NMHDR& header, LPARAM lParam) {
    Controls& c = *controls_;
    if (header.hwndFrom == c.fileList->Handle()) return OnFileListNotify(header, lParam);
    if (header.hwndFrom == c.header.Handle()) {
        if (header.code == NM_CUSTOMDRAW)
            return c.header.OnCustomDraw(*reinterpret_cast<const NMCUSTOMDRAW*>(lParam));
        if (header.code == HDN_ITEMCLICKW)
            HeaderControlSectionClick(reinterpret_cast<const NMHEADERW*>(lParam)->iItem);
        if (header.code == NM_RCLICK) {
            POINT cursor;
            GetCursorPos(&cursor);
            ShowPopup(menus_->conlPop, cursor);
        }
        return 0;
    }
    if (header.hwndFrom == c.toolBar.Handle()) {
        if (header.code == NM_CUSTOMDRAW)
            return c.toolBar.OnCustomDraw(*reinterpret_cast<const NMTBCUSTOMDRAW*>(lParam));
        if (header.code == TBN_DROPDOWN) {
            RECT button = c.toolBar.ButtonScreenRect(IDM_ADD_LINKS);
            // The add popup opens at the bottom-left corner of the links button, in screen
            // coordinates.
            ShowPopup(menus_->addPopupMenu, {button.left, button.bottom});
            // Tells the tool bar that the dropdown was handled.
            return TBDDRET_DEFAULT;
        }
        return 0;
    }
    if (header.code == TTN_GETDISPINFOW)
        MainToolBar::OnGetHint(*reinterpret_cast<NMTTDISPINFOW*>(lParam));
    return 0;
}

void TZr_Form::SetViewPart(UINT id) {
    // OnCommand calls this only after FindViewPart has found the id, so the entry is not null
    // here.
    const ViewPartEntry* entry = FindViewPart(id);
    bool& part = layout_.parts.*entry->part;
    part = !part;
    // The toggled flag is written to the configuration at once. Relayout then shows or hides the
    // part by giving it a non-empty or empty rectangle.
    Write(app_.ConfigIni, entry->key, part);
    Relayout();
}

// `store`: a choice of the 查看 menu, written at once and followed by a new
// registration of the view as a drop target.
void TZr_Form::SetListViewStyle(int style, bool store) {
    // Without `store` only the option and the view change, and nothing is written.
    app_.Options.listViewStyle = style;
    controls_->fileList->SetStyle(style);
    if (!store) return;
    Write(app_.ConfigIni, config::LISTVIEW_STYLE, style);
    DragAcceptFiles(controls_->fileList->Handle(), TRUE);
}

void TZr_Form::SetArrangement(bool top, bool store) {
    app_.Options.arrangeTopDown = top;
    controls_->fileList->SetArrangeTop(top);
    if (!store) return;
    Write(app_.ConfigIni, config::LISTVIEW_ARRANGEMENT, top);
    // Applying the current style again makes the view lay its items out in the new arrangement.
    // The view is then registered again as a drop target, as in SetListViewStyle.
    controls_->fileList->SetStyle(controls_->fileList->Style());
    DragAcceptFiles(controls_->fileList->Handle(), TRUE);
}

void TZr_Form::HelpDoc1Click() {
    // ProgramFolder is joined directly to the name, so it must end with a separator. The helper
    // runs with the program folder as its working directory.
    std::wstring help = app_.ProgramFolder + L"Help.exe";
    if (FileExists(help))
        ShellExecuteW(Handle(), L"Open", help.c_str(), nullptr, app_.ProgramFolder.c_str(),
                      SW_SHOWNORMAL);
    else
        MessageBoxW(Handle(), L"帮助文件丢失.", L"警告", MB_ICONWARNING | MB_OK);
}

void TZr_Form::OpenNewPack(const std::wstring& address) {
    int answer = MessageBoxW(Handle(), L"发现软件有新版本,是否下载新版本更新包？",
                             L"Wq-Lunquo更新提示", MB_ICONQUESTION | MB_YESNO);
    // Addresses from the server are opened only as web addresses.
    if (answer == IDYES && IsHttpLink(address))
        ShellExecuteW(Handle(), L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// Showing and hiding.

void TZr_Form::Form_HideOrShow() {
    // MainWindowShown follows this form's own idea of being shown, not the window's visibility.
    // hideOrShowSaysHide_ gives the tray entry's caption in OnInitMenuPopup, so after hiding, the
    // entry offers to show.
    if (MainWindowShown) {
        ShowWindow(Handle(), SW_HIDE);
        MainWindowShown = false;
        hideOrShowSaysHide_ = false;
    } else {
        ShowMainWindow();
        MainWindowShown = true;
        hideOrShowSaysHide_ = true;
    }
}

void TZr_Form::ShowMainWindow() {
    // A minimized window is restored, not just shown. Taking the foreground brings the window
    // forward when the call comes from the tray or a hotkey.
    ShowWindow(Handle(), IsIconic(Handle()) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(Handle());
}

void TZr_Form::ZrMainShow() {
    ShowMainWindow();
    // Shows without toggling, and sets the flag so that the next Form_HideOrShow hides the window.
    MainWindowShown = true;
}

void TZr_Form::SetTrayMenu() {
    POINT cursor;
    GetCursorPos(&cursor);
    ShowPopup(menus_->trayPop, cursor);
}

void TZr_Form::OnTrayIcon(UINT mouseMessage) {
    // A double click sends one button-down and one double-click: it counts once.
    if (mouseMessage == WM_LBUTTONDOWN) Form_HideOrShow();
    // The tray menu opens on release of the right button, at the cursor.
    if (mouseMessage == WM_RBUTTONUP) SetTrayMenu();
}

// Every hotkey whose keys match runs; the identifier is not looked at.
void TZr_Form::OnHotKey(LPARAM keys) {
    if (app_.HotKeys.QSHOTKEY.Matches(keys)) Form_HideOrShow();
    if (app_.HotKeys.RUNHOTKEY.Matches(keys)) PathEditButtonClick();
    // The run list opens only once runListForm_ exists. Otherwise this hotkey does nothing.
    if (app_.HotKeys.RUNLIST.Matches(keys) && runListForm_) runListForm_->ShowRunList();
}

}  // namespace wq::ui
