#include "ui/add_form/add_form.h"

#include <windowsx.h>

#include "ui/add_form/add_form_page_table.h"
#include "ui/look.h"

namespace wq::ui {
namespace {

// Where the dialog goes the first time it is shown, at 96 DPI.
constexpr POINT kFirstPlace{213, 162};
// Opacity while the window is dragged.
constexpr BYTE kDragAlpha = 200;

POINT PointOf(LPARAM lParam) {
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

}  // namespace

TAddForm::TAddForm(AppContext& app, MainFormLink& main)
    : Window(app.Errors), context_{app, main, *this} {}

TAddForm::~TAddForm() {
    // The pages are children of the window: they go before it.
    for (auto& page : pages_) page.reset();
}

bool TAddForm::Create(HWND owner) {
    Register({kClassName, nullptr, nullptr, nullptr});
    if (!CreateFrame(kClassName, L"", WS_POPUP | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, owner))
        return false;
    dpi_ = DpiOf(Handle());
    font_ = MessageFont(dpi_);
    for (size_t i = 0; i < pages_.size(); ++i) {
        pages_[i] = MakeAddFormPage(static_cast<AddPage>(i), context_);
        if (!pages_[i]->Create(Handle())) return false;
    }
    return true;
}

LRESULT TAddForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(PointOf(lParam));
            return 0;
        case WM_MOUSELEAVE:
            OnMouseMove({-1, -1});
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            OnButtonDown(PointOf(lParam));
            return 0;
        case WM_SETCURSOR:
            if (OnSetCursor()) return TRUE;
            break;
        case WM_DPICHANGED:
            OnDpiChanged();
            return 0;
        case WM_CLOSE:
            Close();
            return 0;
    }
    return DefaultHandler(message, wParam, lParam);
}

void TAddForm::ShowModal() {
    HWND owner = GetWindow(Handle(), GW_OWNER);
    FormShow();
    EnableWindow(owner, FALSE);
    ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());
    SetFocus(GetNextDlgTabItem(Active().Handle(), nullptr, FALSE));
    MSG message;
    while (IsWindowVisible(Handle())) {
        BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The program ends: the main loop must see the quit message too.
            if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (TranslateDialogMessage(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    EnableWindow(owner, TRUE);
}

void TAddForm::ShowModeless() {
    FormShow();
    ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());
    SetFocus(GetNextDlgTabItem(Active().Handle(), nullptr, FALSE));
}

void TAddForm::Close() {
    if (!IsWindowVisible(Handle())) return;
    // The owner takes input again before the dialog goes, so that it, not
    // another program, becomes the active window.
    EnableWindow(GetWindow(Handle(), GW_OWNER), TRUE);
    ShowWindow(Handle(), SW_HIDE);
    for (auto& page : pages_) page->DialogClosed();
}

bool TAddForm::TranslateDialogMessage(MSG& message) {
    if (!IsWindowVisible(Handle())) return false;
    HWND page = Active().Handle();
    if (message.hwnd != page && !IsChild(page, message.hwnd)) return false;
    return IsDialogMessageW(page, &message);
}

void TAddForm::RefreshCaption() {
    caption_ = Active().Caption();
    SetWindowTextW(Handle(), caption_.c_str());
    RECT header{0, 0, dpi_.Scale(PageInfo(active_).width), dpi_.Scale(kAddFormHeaderHeight)};
    InvalidateRect(Handle(), &header, FALSE);
}

// On every show: only the shown page prepares itself.
void TAddForm::FormShow() {
    for (auto& page : pages_)
        ShowWindow(page->Handle(), page->Page() == active_ ? SW_SHOW : SW_HIDE);
    Active().Prepare();
    RefreshCaption();
    ApplyPageSize();
    PlaceFirstTime();
}

void TAddForm::PlaceFirstTime() {
    if (placed_) return;
    placed_ = true;
    SetWindowPos(Handle(), nullptr, dpi_.Scale(kFirstPlace.x), dpi_.Scale(kFirstPlace.y), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TAddForm::ApplyPageSize() {
    const AddPageInfo& info = PageInfo(active_);
    SetWindowPos(Handle(), nullptr, 0, 0, dpi_.Scale(info.width), dpi_.Scale(info.height),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT page = PageRect();
    SetWindowPos(Active().Handle(), nullptr, page.left, page.top, page.right - page.left,
                 page.bottom - page.top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(Handle(), nullptr, FALSE);
}

// Below the caption strip, inside the one-pixel frame.
RECT TAddForm::PageRect() const {
    RECT client;
    GetClientRect(Handle(), &client);
    int border = std::max(1, dpi_.Scale(1));
    return {border, dpi_.Scale(kAddFormHeaderHeight), client.right - border,
            client.bottom - border};
}

RECT TAddForm::CloseImageRect() const {
    int left = dpi_.Scale(PageInfo(active_).closeLeft);
    int top = dpi_.Scale(kAddFormCloseTop);
    int size = dpi_.Scale(kAddFormCloseSize);
    return {left, top, left + size, top + size};
}

void TAddForm::OnPaint() {
    BufferedPaint paint(Handle());
    HDC dc = paint.Dc();
    RECT client;
    GetClientRect(Handle(), &client);
    SetDCBrushColor(dc, look::kFrame);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    RECT header{client.left, client.top, client.right, dpi_.Scale(kAddFormHeaderHeight)};
    SetDCBrushColor(dc, look::kCaption);
    FillRect(dc, &header, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));

    HGDIOBJ oldFont = SelectObject(dc, font_.Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, look::kCaptionText);
    RECT text = header;
    text.left += dpi_.Scale(6);
    DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, oldFont);

    // The close picture: a cross, on red while the mouse is over it.
    RECT close = CloseImageRect();
    if (closeHot_) {
        SetDCBrushColor(dc, look::kCloseHot);
        FillRect(dc, &close, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
    int inset = dpi_.Scale(4);
    HPEN pen = CreatePen(PS_SOLID, std::max(1, dpi_.Scale(1)), look::kCaptionText);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    MoveToEx(dc, close.left + inset, close.top + inset, nullptr);
    LineTo(dc, close.right - inset, close.bottom - inset);
    MoveToEx(dc, close.right - inset - 1, close.top + inset, nullptr);
    LineTo(dc, close.left + inset - 1, close.bottom - inset);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void TAddForm::OnMouseMove(POINT point) {
    RECT close = CloseImageRect();
    bool hot = PtInRect(&close, point);
    if (hot == closeHot_) return;
    closeHot_ = hot;
    InvalidateRect(Handle(), &close, FALSE);
    if (hot) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
        TrackMouseEvent(&track);
    }
}

void TAddForm::OnButtonDown(POINT point) {
    RECT close = CloseImageRect();
    if (PtInRect(&close, point)) {
        CloseImageClick();
        return;
    }
    HeaderPanelMouseDown();
}

bool TAddForm::OnSetCursor() {
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(Handle(), &cursor);
    RECT close = CloseImageRect();
    if (!PtInRect(&close, cursor)) return false;
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return true;
}

// Any button drags the window by its caption, see-through while it moves.
void TAddForm::HeaderPanelMouseDown() {
    ReleaseCapture();
    LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE, style | WS_EX_LAYERED);
    SetLayeredWindowAttributes(Handle(), 0, kDragAlpha, LWA_ALPHA);
    SendMessageW(Handle(), WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE, style & ~WS_EX_LAYERED);
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
}

void TAddForm::CloseImageClick() {
    Close();
}

void TAddForm::OnDpiChanged() {
    dpi_ = DpiOf(Handle());
    font_ = MessageFont(dpi_);
    ApplyPageSize();
}

}  // namespace wq::ui
