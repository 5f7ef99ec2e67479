/*
 * Runs the 启动项目 page: table options, desktop monitoring, the browser for web items, the list shown
 * at start, and the bar each kind of item is added to singly. Fill refreshes the table rows, the
 * bar and list combos from the store's ini, the kind's bar text and the context-menu caption, in
 * that order. Buttons write straight into the config and confirm with a message. The monitoring
 * box acts through CheckBoxChanged. The context-menu methods live in zr_settings_sys_menu.cpp.
 */
#include "ui/settings/zr_settings_page.h"

#include <vector>

#include "core/store/store.h"
#include "ui/settings/zr_settings_page_ids.h"

namespace wq::ui {
namespace {

// Edit_Items: the kinds of item added singly, with the key naming each one's bar.
struct SingleAddKind {
    const wchar_t* caption;
    const StringKey& key;
};

// OnInitDialog adds these captions in this order, so the kind combo's selection indexes this array
// directly.
const SingleAddKind kSingleAddKinds[] = {
    {L"应用", config::AppItem},
    {L"网页", config::WebItem},
    {L"目录", config::DirItem},
};

// CB_ERR (-1) when nothing is selected.
int Selection(HWND combo) {
    return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
}

std::wstring SelectedText(HWND combo) {
    int index = Selection(combo);
    if (index < 0) return {};
    // CB_GETLBTEXTLEN excludes the terminator, and std::wstring always keeps room for one past
    // size(), so the copied text fits.
    std::wstring text(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, index, 0)), L'\0');
    SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    return text;
}

void SetEntries(HWND combo, const std::vector<std::wstring>& entries) {
    // Clearing first keeps repeated fills from duplicating entries.
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const std::wstring& entry : entries)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
}

}  // namespace

void ZrSettingsPage::OnInitDialog() {
    SettingsPage::OnInitDialog();
    for (const SingleAddKind& kind : kSingleAddKinds)
        SendDlgItemMessageW(Handle(), IDC_EDIT_ITEMS, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(kind.caption));
}

void ZrSettingsPage::Fill() {
    FillOptions();
    std::vector<std::wstring> bars = BarNames();
    FillBars(bars);
    // Once the first bar may have been selected, the list combo is rebuilt for it.
    RBarCboxChange();
    // The bars as entries first: replacing them clears the text the kind shows.
    SetEntries(Item(IDC_EDIT_LISTS), bars);
    // Now that the entries are in place, the chosen kind's bar is written into IDC_EDIT_LISTS's
    // edit part.
    Edit_ItemsChange();
    FillSysMenuName();
}

// The keys of [BarList] in file order.
std::vector<std::wstring> ZrSettingsPage::BarNames() {
    std::vector<std::wstring> bars;
    // ReadSection yields the section's key names, which are the bar names.
    for (const std::wstring& bar : context_.app.StoreIni.ReadSection(store::kBarList))
        bars.push_back(bar);
    return bars;
}

bool ZrSettingsPage::OnCommand(UINT id, UINT code, HWND control) {
    // Each handled id returns true even for other notification codes, so those never reach the
    // base class's check-box dispatch.
    switch (id) {
        case IDC_WEBRUNEDIT_BROWSE:
            if (code == BN_CLICKED) WEBRUNEDITButtonClick();
            return true;
        case IDC_RBAR_CBOX:
            if (code == CBN_SELCHANGE) RBarCboxChange();
            return true;
        case IDC_BUTTON_SETRUNLIST:
            if (code == BN_CLICKED) Button_SETRUNLISTClick();
            return true;
        case IDC_EDIT_ITEMS:
            if (code == CBN_SELCHANGE) Edit_ItemsChange();
            return true;
        case IDC_BUTTON_SUB_ADD_TO:
            if (code == BN_CLICKED) Button_SubAddToClick();
            return true;
        case IDC_BUTTON_SET_SYSMENU:
            if (code == BN_CLICKED) Button_SetSYSMENUClick();
            return true;
    }
    return SettingsPage::OnCommand(id, code, control);
}

void ZrSettingsPage::CheckBoxChanged(int control, bool checked) {
    // Only the monitoring box has a page part; the other boxes are stored by their table rows
    // alone.
    if (control == IDC_CHECK_MONITORING) checkMonitoringClick(checked);
}

// A monitor already running goes on until the program ends.
void ZrSettingsPage::checkMonitoringClick(bool checked) {
    // This also runs when a fill changes the box. For example, the first fill with monitoring
    // stored as on asks the main window to watch desktops.
    if (checked)
        context_.main.WatchDesktops();
    else
        Inform(L"取消桌面监视需重新启动软件生效.");
}

void ZrSettingsPage::WEBRUNEDITButtonClick() {
    std::wstring browser = ChooseFile(L"Exe   File|*.exe");
    if (browser.empty()) return;
    // The path is stored before the main window is told, so it reads the new BrowserPath.
    StoreOptionText(IDC_WEBRUNEDIT, browser);
    context_.main.BrowserPathChanged();
}

// With two bars or more the first is chosen; a single one waits for the user.
void ZrSettingsPage::FillBars(const std::vector<std::wstring>& bars) {
    SetEntries(Item(IDC_RBAR_CBOX), bars);
    // A single bar is left unselected, so RBarCboxChange then finds no bar and shows no lists.
    if (bars.size() >= 2) SendDlgItemMessageW(Handle(), IDC_RBAR_CBOX, CB_SETCURSEL, 0, 0);
}

// RListCbox shows the chosen bar's lists, and nothing for no bar or a bar without lists.
void ZrSettingsPage::RBarCboxChange() {
    std::wstring bar = SelectedText(Item(IDC_RBAR_CBOX));
    std::vector<std::wstring> lists;
    if (!bar.empty()) lists = ReadListNames(context_.app.StoreIni, bar);
    SetEntries(Item(IDC_RLIST_CBOX), lists);
    // The first list is preselected so the set button has something to save.
    if (!lists.empty()) SendDlgItemMessageW(Handle(), IDC_RLIST_CBOX, CB_SETCURSEL, 0, 0);
}

void ZrSettingsPage::Button_SETRUNLISTClick() {
    std::wstring list = SelectedText(Item(IDC_RLIST_CBOX));
    // Without a list nothing is written.
    if (list.empty()) return Fail(L"请选择一个列表.");
    std::wstring bar = SelectedText(Item(IDC_RBAR_CBOX));
    if (bar.empty()) return;
    // Items_Str receives the bar and List receives the list; both are written together.
    Write(Config(), config::Items_Str, bar);
    Write(Config(), config::List, list);
    Inform(L"设置已经保存.");
}

void ZrSettingsPage::Edit_ItemsChange() {
    int kind = Selection(Item(IDC_EDIT_ITEMS));
    // With no kind selected the edit part is emptied.
    SetItemText(IDC_EDIT_LISTS, kind < 0 ? L"" : Read(Config(), kSingleAddKinds[kind].key));
}

void ZrSettingsPage::Button_SubAddToClick() {
    int kind = Selection(Item(IDC_EDIT_ITEMS));
    if (kind < 0) return;
    // The edit part may hold typed text as well as a chosen bar; any non-empty text is written as
    // is.
    std::wstring bar = ItemText(IDC_EDIT_LISTS);
    if (bar.empty()) return Fail(L"未选择大项.");
    Write(Config(), kSingleAddKinds[kind].key, bar);
    Inform(L"设置已保存.");
}

}  // namespace wq::ui
