/*
 * Runs the new-list page: it fills the bar box with the keys of [BarList], checks the typed bar
 * and list names, and creates the list (and its bar when the name is new) in the store. The icon
 * field is kept only when the side bar can find that icon file. Prepare posts a private message to
 * itself, and HandleMessage shows the hint once that message arrives. After a list is created, the
 * bar box is refilled so that a new bar shows up in it.
 */
#include "ui/add_form/new_list_page.h"

#include "platform/bar_icon.h"
#include "platform/file_dialogs.h"
#include "ui/add_form/add_form.h"
#include "ui/add_form/new_list_page_ids.h"

namespace wq::ui {
namespace {

// Posted at the show: the hint points at the box once the dialog is placed.
constexpr UINT kShowHintMessage = WM_APP + 1;
constexpr UINT kHintMilliseconds = 5000;
constexpr wchar_t kHint[] = L"在此编辑输入新的大项名称,同时输入列表名称可创建新的大项和列表.";
constexpr wchar_t kIconFilter[] = L"ICO      FILE|*.ico";

}  // namespace

void NewListPage::OnInitDialog() {
    barImg_.Attach(Item(IDC_BARIMG));
}

void NewListPage::Prepare() {
    FillSecList();
    // The first bar is selected only when there is at least one, so an empty store leaves the box
    // empty.
    if (SendMessageW(Item(IDC_SEC_LIST), CB_GETCOUNT, 0, 0) > 0)
        SendMessageW(Item(IDC_SEC_LIST), CB_SETCURSEL, 0, 0);
    PostMessageW(Handle(), kShowHintMessage, 0, 0);
}

INT_PTR NewListPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kShowHintMessage) {
        ShowHint();
        return TRUE;
    }
    return AddFormPage::HandleMessage(message, wParam, lParam);
}

bool NewListPage::OnCommand(UINT id, UINT code, HWND control) {
    switch (id) {
        case IDC_ADD_BTN:
            AddBtnClick();
            return true;
        case IDC_BARICOEDIT_BUTTON:
            BARICOEDITButtonClick();
            return true;
    }
    return AddFormPage::OnCommand(id, code, control);
}

void NewListPage::ShowHint() {
    context_.main.ShowHint(Item(IDC_SEC_LIST), kHint, kHintMilliseconds);
}

void NewListPage::FillSecList() {
    HWND box = Item(IDC_SEC_LIST);
    // CB_RESETCONTENT also clears the edit text of the box, so the text is saved first and put
    // back once the entries are added.
    const std::wstring text = ItemText(IDC_SEC_LIST);
    SendMessageW(box, CB_RESETCONTENT, 0, 0);
    for (const std::wstring& bar : context_.app.StoreIni.ReadSection(store::kBarList))
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(bar.c_str()));
    SetItemText(IDC_SEC_LIST, text);
}

void NewListPage::AddBtnClick() {
    const std::wstring bar = ItemText(IDC_SEC_LIST);
    const std::wstring list = ItemText(IDC_NEW_LIST_NAME);
    // A refused name pair shows the refusal's own text and caption, and nothing is written to the
    // store.
    if (std::optional<Refusal> refused = CheckNewList(bar, list)) {
        Message(refused->Text, MB_ICONERROR | MB_OK, refused->Caption);
        return;
    }
    // Only an icon the side bar can show is stored.
    std::wstring icon = ItemText(IDC_BARICOEDIT);
    // An icon that cannot be found is stored as an empty value, not as the typed path.
    if (FindBarIconFile(icon, context_.app.ProgramFolder).empty()) icon.clear();
    CreatedList created =
        CreateList(context_.app.StoreIni, context_.app.ProgramFolder, bar, list, icon);
    ShowCreatedList(created);
    // Refilled so that a bar just created by CreateList appears in the box.
    FillSecList();
    Message(L"添加新列表完毕.", MB_ICONINFORMATION | MB_OK, L"信息");
}

void NewListPage::BARICOEDITButtonClick() {
    std::vector<std::wstring> chosen = OpenFiles(
        {context_.form.Handle(), kIconFilter, context_.app.ProgramFolder + L"Images\\Icons\\", {}});
    if (chosen.empty()) return;
    SetItemText(IDC_BARICOEDIT, chosen.front());
    barImg_.Show(chosen.front());
}

}  // namespace wq::ui
