#include "ui/add_form/add_form_page.h"

#include "ui/add_form/add_form.h"
#include "ui/add_form/add_form_ids.h"

namespace wq::ui {

AddFormPage::~AddFormPage() {
    if (window_) {
        SetWindowLongPtrW(window_, DWLP_USER, 0);
        DestroyWindow(window_);
    }
}

bool AddFormPage::Create(HWND dialog) {
    const int index = static_cast<int>(page_);
    CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ADD_PAGE_FIRST + index),
                       dialog, DialogProc, reinterpret_cast<LPARAM>(this));
    if (!window_) return false;
    SetWindowLongPtrW(window_, GWLP_ID, IDC_ADD_PAGE_FIRST + index);
    return true;
}

std::wstring AddFormPage::Caption() const {
    return std::wstring(PageInfo(page_).caption);
}

bool AddFormPage::OnCommand(UINT id, UINT, HWND) {
    // Esc, as the dialog manager reports it, closes the dialog.
    if (id != IDCANCEL) return false;
    context_.form.Close();
    return true;
}

LRESULT AddFormPage::OnNotify(const NMHDR&) {
    return 0;
}

INT_PTR AddFormPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            OnInitDialog();
            return TRUE;
        case WM_COMMAND:
            return OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        case WM_NOTIFY:
            SetWindowLongPtrW(window_, DWLP_MSGRESULT,
                              OnNotify(*reinterpret_cast<const NMHDR*>(lParam)));
            return TRUE;
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return OnCtlColor(reinterpret_cast<HDC>(wParam));
    }
    return FALSE;
}

// White pages, with labels and check boxes on the page's own white.
INT_PTR AddFormPage::OnCtlColor(HDC dc) {
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
}

std::wstring AddFormPage::ItemText(int id) const {
    HWND item = Item(id);
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(item)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(item, text.data(), static_cast<int>(text.size()))));
    return text;
}

void AddFormPage::SetItemText(int id, const std::wstring& text) const {
    SetDlgItemTextW(window_, id, text.c_str());
}

int AddFormPage::Message(const std::wstring& text, UINT flags, const std::wstring& caption) const {
    return MessageBoxW(context_.form.Handle(), text.c_str(),
                       caption.empty() ? kApplicationTitle : caption.c_str(), flags);
}

INT_PTR CALLBACK AddFormPage::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    AddFormPage* self;
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<AddFormPage*>(lParam);
        self->window_ = window;
        SetWindowLongPtrW(window, DWLP_USER, lParam);
    } else {
        self = reinterpret_cast<AddFormPage*>(GetWindowLongPtrW(window, DWLP_USER));
    }
    if (!self) return FALSE;
    INT_PTR result = FALSE;
    RunReportingErrors(self->context_.app.Errors,
                       [&] { result = self->HandleMessage(message, wParam, lParam); });
    if (message == WM_NCDESTROY) self->window_ = nullptr;
    return result;
}

}  // namespace wq::ui
