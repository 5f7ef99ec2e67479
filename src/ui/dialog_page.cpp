/*
 * Runs a dialog page created from a template. CreatePage passes the object as the init parameter.
 * DialogProc stores it in DWLP_USER at WM_INITDIALOG and finds it there for every later message.
 * HandleMessage sends commands, notifications, colours and menu drawing to the page's hooks.
 * Results that need a value go through DWLP_MSGRESULT, since a dialog procedure returns only
 * handled or not.
 */
#include "ui/dialog_page.h"

#include "ui/menu_painter.h"
#include "ui/skin_engine.h"
#include "ui/window.h"

namespace wq::ui {

DialogPage::~DialogPage() {
    if (window_) {
        // Clears the link first, so messages sent while the window is destroyed no longer reach
        // this object.
        SetWindowLongPtrW(window_, DWLP_USER, 0);
        DestroyWindow(window_);
    }
}

bool DialogPage::CreatePage(HWND parent, int templateId, int controlId) {
    CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), parent, DialogProc,
                       reinterpret_cast<LPARAM>(this));
    // window_ is set inside WM_INITDIALOG during the call above, so it stays null if the dialog
    // was never created.
    if (!window_) return false;
    // The page takes a control id like any child control.
    SetWindowLongPtrW(window_, GWLP_ID, controlId);
    return true;
}

bool DialogPage::OnCommand(UINT, UINT, HWND) {
    return false;
}

LRESULT DialogPage::OnNotify(const NMHDR&) {
    return 0;
}

INT_PTR DialogPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            OnInitDialog();
            // TRUE lets the system give the default control the focus.
            return TRUE;
        case WM_COMMAND:
            return OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        case WM_NOTIFY:
            // A notification's answer must go into DWLP_MSGRESULT, with TRUE returned to say it is
            // there.
            SetWindowLongPtrW(window_, DWLP_MSGRESULT,
                              OnNotify(*reinterpret_cast<const NMHDR*>(lParam)));
            return TRUE;
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return OnCtlColor(reinterpret_cast<HDC>(wParam));
        case WM_INITMENUPOPUP:
            MenuPainter::Dress(reinterpret_cast<HMENU>(wParam));
            // FALSE leaves the rest of the menu's setup to default handling.
            return FALSE;
        case WM_MEASUREITEM:
        case WM_DRAWITEM:
        case WM_MENUCHAR:
            return OnMenuMessage(message, wParam, lParam);
    }
    return FALSE;
}

// The pages' pop-up menus, drawn in the look's colours.
INT_PTR DialogPage::OnMenuMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    std::optional<LRESULT> answer = MenuPainter().Answer(window_, message, wParam, lParam);
    // An empty answer means the message is not about a menu this painter draws.
    if (!answer) return FALSE;
    SetWindowLongPtrW(window_, DWLP_MSGRESULT, *answer);
    return TRUE;
}

// The page in the look's colours, with labels and check boxes on them.
INT_PTR DialogPage::OnCtlColor(HDC dc) {
    const skin::Look& look = CurrentLook();
    return ColoredControl(dc, look.pageText, look.page);
}

std::wstring DialogPage::ItemText(int id) const {
    return TextOf(Item(id));
}

void DialogPage::SetItemText(int id, const std::wstring& text) const {
    SetDlgItemTextW(window_, id, text.c_str());
}

INT_PTR CALLBACK DialogPage::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogPage* self;
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<DialogPage*>(lParam);
        self->window_ = window;
        SetWindowLongPtrW(window, DWLP_USER, lParam);
    } else {
        self = reinterpret_cast<DialogPage*>(GetWindowLongPtrW(window, DWLP_USER));
    }
    // Messages that come before WM_INITDIALOG, or after the destructor cleared the link, get
    // FALSE.
    if (!self) return FALSE;
    INT_PTR result = FALSE;
    RunReportingErrors(self->errors_,
                       [&] { result = self->HandleMessage(message, wParam, lParam); });
    // The window is gone after WM_NCDESTROY, so the destructor will not destroy it again.
    if (message == WM_NCDESTROY) self->window_ = nullptr;
    return result;
}

}  // namespace wq::ui
