/*
 * Shows the run-record day files: a list box of file names found in the record folder, and a text
 * pane filled by an asynchronous loader. Choosing a day shows a loading text, then the loader's
 * callback replaces it. The pop-up menu deletes one day or all days and refreshes the list. Files
 * that could not be removed stay listed, with a warning. Clearing the pane always cancels a
 * pending load first, so a late result cannot fill a pane that was just emptied.
 */
#include "ui/add_form/run_info_page.h"

#include <windowsx.h>

#include "core/add_form/run_record_view.h"
#include "core/launch/run_record.h"
#include "platform/file_access.h"
#include "platform/file_search.h"
#include "ui/add_form/run_info_page_ids.h"
#include "ui/ui_metrics.h"

namespace wq::ui {
namespace {

// At 96 DPI: the day list's width, and the room around and between the two.
constexpr int kDayListWidth = 153;
constexpr int kGap = 4;

}  // namespace

RunInfoPage::RunInfoPage(AddFormContext& context)
    : AddFormPage(context, AddPage::RunInfoTab),
      memo_(context.app.Errors),
      loader_(context.app.Errors, [this](TextLines text) { memo_.SetLines(std::move(text)); }),
      menu_(LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_RUN_TXT_POP))) {}

RunInfoPage::~RunInfoPage() {
    if (menu_) DestroyMenu(menu_);
}

void RunInfoPage::OnInitDialog() {
    memo_.Create(Handle(), IDC_MEMO);
}

void RunInfoPage::Prepare() {
    ClearPane();
    // Days are read from disk only when none is selected, so coming back to the page keeps the
    // selection and list as they were.
    if (ListBox_GetCurSel(DayList()) < 0) ListDays();
}

void RunInfoPage::DialogClosed() {
    ClearPane();
}

bool RunInfoPage::OnCommand(UINT id, UINT code, HWND control) {
    if (id == IDC_RUN_TXT_LIST) {
        // Only selection changes load a day; other list notifications are consumed.
        if (code == LBN_SELCHANGE) RunTxtListClick();
        return true;
    }
    switch (id) {
        case IDM_DELETE3:
            delete3Click();
            return true;
        case IDM_CLEAR2:
            Clear2Click();
            return true;
        case IDM_REFESH1:
            Refesh1Click();
            return true;
    }
    return AddFormPage::OnCommand(id, code, control);
}

INT_PTR RunInfoPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            PlaceControls(LOWORD(lParam), HIWORD(lParam));
            return TRUE;
        case WM_CONTEXTMENU:
            // A context menu over any other window goes to the base page.
            if (reinterpret_cast<HWND>(wParam) != DayList()) break;
            RunTxtPopPopup({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return TRUE;
    }
    return AddFormPage::HandleMessage(message, wParam, lParam);
}

// The file search without sub-folders: every day file, in the order the
// file system gives them.
void RunInfoPage::ListDays() {
    std::vector<std::wstring> days;
    SearchFiles(Folder(), kDayFilePattern, false,
                {[&](const std::wstring&, const std::wstring& name) { days.push_back(name); }, {}});
    SetDays(days);
}

// The pane says the day is being read until its text is there.
void RunInfoPage::RunTxtListClick() {
    std::optional<std::wstring> day = ChosenDay();
    if (!day) return;
    memo_.SetLines(TextLines(DayLoadingText(*day)));
    loader_.Load(Folder() + *day, *day);
}

// The pane keeps the day's text; a file that stays on disk keeps its line.
void RunInfoPage::delete3Click() {
    const int chosen = ListBox_GetCurSel(DayList());
    if (chosen < 0) return;
    // The days that could not be removed come back in deletion.kept; the chosen day leaves the
    // list only if it was removed.
    DayDeletion deletion = DeleteDays({DayAt(chosen)}, RemoveDay());
    if (deletion.kept.empty())
        ListBox_DeleteString(DayList(), chosen);
    else
        TellKept(deletion.message);
}

// No question is asked.
void RunInfoPage::Clear2Click() {
    DayDeletion deletion = DeleteDays(Days(), RemoveDay());
    // The list is left with exactly the days that could not be removed, so an all-success clear
    // empties it.
    SetDays(deletion.kept);
    ClearPane();
    if (!deletion.kept.empty()) TellKept(deletion.message);
}

void RunInfoPage::Refesh1Click() {
    ListDays();
}

void RunInfoPage::RunTxtPopPopup(POINT screen) {
    // From the keyboard: at the list's top left corner.
    if (screen.x == -1 && screen.y == -1) {
        RECT list;
        GetWindowRect(DayList(), &list);
        screen = {list.left, list.top};
    }
    HMENU popup = GetSubMenu(menu_, 0);
    // Deleting needs a chosen day; the menu's other entries stay as they are.
    EnableMenuItem(popup, IDM_DELETE3, ChosenDay() ? MF_ENABLED : MF_GRAYED);
    TrackPopupMenuEx(popup, TPM_RIGHTBUTTON, screen.x, screen.y, Handle(), nullptr);
}

void RunInfoPage::PlaceControls(int width, int height) {
    const Dpi dpi = DpiOf(Handle());
    const int gap = dpi.Scale(kGap);
    const int listWidth = dpi.Scale(kDayListWidth);
    // For example, at 96 DPI the pane starts at 4 + 153 + 4 = 161; in a 600×400 page it is 435
    // wide and 392 high.
    const int paneLeft = gap + listWidth + gap;
    MoveWindow(DayList(), gap, gap, listWidth, height - 2 * gap, TRUE);
    MoveWindow(memo_.Handle(), paneLeft, gap, width - paneLeft - gap, height - 2 * gap, TRUE);
}

std::wstring RunInfoPage::Folder() const {
    return RunRecordFolder(context_.app.ProgramFolder);
}

HWND RunInfoPage::DayList() const {
    return Item(IDC_RUN_TXT_LIST);
}

std::wstring RunInfoPage::DayAt(int index) const {
    // One extra character leaves room for the terminator, and the string is then cut to the length
    // actually copied.
    std::wstring day(static_cast<size_t>(ListBox_GetTextLen(DayList(), index)) + 1, L'\0');
    day.resize(static_cast<size_t>(ListBox_GetText(DayList(), index, day.data())));
    return day;
}

std::vector<std::wstring> RunInfoPage::Days() const {
    std::vector<std::wstring> days;
    const int count = ListBox_GetCount(DayList());
    for (int i = 0; i < count; ++i) days.push_back(DayAt(i));
    return days;
}

std::function<FileFailure(const std::wstring& day)> RunInfoPage::RemoveDay() const {
    // The folder is captured by value when the function is made, not looked up again for each day.
    return [folder = Folder()](const std::wstring& day) { return RemoveFile(folder + day); };
}

// In one redraw, however many days there are.
void RunInfoPage::SetDays(const std::vector<std::wstring>& days) {
    HWND list = DayList();
    SetWindowRedraw(list, FALSE);
    ListBox_ResetContent(list);
    for (const std::wstring& day : days) ListBox_AddString(list, day.c_str());
    SetWindowRedraw(list, TRUE);
    // The list was not redrawn while it was being filled, so it is invalidated to paint the new
    // contents.
    InvalidateRect(list, nullptr, TRUE);
}

std::optional<std::wstring> RunInfoPage::ChosenDay() const {
    const int chosen = ListBox_GetCurSel(DayList());
    if (chosen < 0) return std::nullopt;
    return DayAt(chosen);
}

// A day still being read is no longer wanted.
void RunInfoPage::ClearPane() {
    // Cancelled before the pane is emptied, so the loader's callback cannot fill it again
    // afterward.
    loader_.Cancel();
    memo_.SetLines({});
}

void RunInfoPage::TellKept(const std::wstring& message) {
    Message(message, MB_ICONWARNING | MB_OK, L"警告");
}

}  // namespace wq::ui
