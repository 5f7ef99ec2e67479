#include "ui/search_panel.h"

#include <algorithm>

#include "ui/look.h"
#include "ui/zr_form_ids.h"

namespace wq::ui {
namespace {

constexpr wchar_t kClassName[] = L"WqSearchPanel";
constexpr wchar_t kCaption[] = L"Lunquo搜索";

void Fill(HDC dc, const RECT& rect, COLORREF color) {
    SetDCBrushColor(dc, color);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

}  // namespace

bool SearchPanel::Create(HWND parent, int controlId) {
    Register({kClassName, nullptr, nullptr, nullptr});
    if (!CreateFrame(kClassName, kCaption, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                     WS_EX_CONTROLPARENT, parent))
        return false;
    SetWindowLongPtrW(Handle(), GWLP_ID, controlId);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    edit_ =
        CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | WS_DISABLED, 0, 0, 0,
                        0, Handle(), reinterpret_cast<HMENU>(IDC_SEARCH_EDIT), instance, nullptr);
    button_ = CreateWindowExW(
        0, L"BUTTON", L"搜索", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | WS_DISABLED, 0,
        0, 0, 0, Handle(), reinterpret_cast<HMENU>(IDC_SEARCH_BUTTON), instance, nullptr);
    SetDpi(DpiOf(parent));
    return true;
}

void SearchPanel::SetDpi(Dpi dpi) {
    dpi_ = dpi;
    font_ = MessageFont(dpi);
    captionFont_ = MessageFont(dpi, FW_SEMIBOLD);
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), TRUE);
    SendMessageW(button_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), TRUE);
    OnSize();
}

int SearchPanel::CaptionHeight() const {
    return TextHeight(Handle(), captionFont_.Handle()) + dpi_.Scale(6);
}

int SearchPanel::BodyHeight() const {
    return TextHeight(Handle(), font_.Handle()) + dpi_.Scale(16);
}

LRESULT SearchPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_SIZE:
            OnSize();
            return 0;
        case WM_LBUTTONDOWN:
            if (static_cast<short>(HIWORD(lParam)) < CaptionHeight()) Toggle();
            return 0;
    }
    return DefaultHandler(message, wParam, lParam);
}

void SearchPanel::Toggle() {
    rolledDown_ = !rolledDown_;
    InvalidateRect(Handle(), nullptr, FALSE);
    rollChanged_(rolledDown_);
}

void SearchPanel::OnSize() {
    RECT client;
    GetClientRect(Handle(), &client);
    int margin = dpi_.Scale(6);
    int top = CaptionHeight() + margin;
    int height = TextHeight(Handle(), font_.Handle()) + dpi_.Scale(6);
    int buttonWidth = dpi_.Scale(72);
    int editRight = client.right - margin - buttonWidth - margin;
    MoveWindow(edit_, margin, top, std::max(0, editRight - margin), height, TRUE);
    MoveWindow(button_, editRight + margin, top, buttonWidth, height, TRUE);
}

void SearchPanel::OnPaint() {
    BufferedPaint paint(Handle());
    HDC dc = paint.Dc();
    RECT client;
    GetClientRect(Handle(), &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    RECT caption{client.left, client.top, client.right, client.top + CaptionHeight()};
    Fill(dc, caption, look::kBand);
    Fill(dc, {caption.left, caption.top, caption.right, caption.top + 1}, look::kBandLine);
    Fill(dc, {caption.left, caption.bottom - 1, caption.right, caption.bottom}, look::kBandLine);

    HGDIOBJ oldFont = SelectObject(dc, captionFont_.Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, look::kBandText);
    RECT text = caption;
    text.left += dpi_.Scale(8);
    DrawTextW(dc, kCaption, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(dc, oldFont);

    // A chevron at the right: up while rolled up (it opens upwards), down while open.
    int cx = caption.right - dpi_.Scale(14), cy = (caption.top + caption.bottom) / 2;
    int h = dpi_.Scale(4), d = rolledDown_ ? 1 : -1;
    HPEN pen = CreatePen(PS_SOLID, std::max(1, dpi_.Scale(1)), look::kBandText);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    POINT chevron[] = {
        {cx - h, cy - d * h / 2}, {cx, cy + d * h / 2}, {cx + h + 1, cy - d * h / 2 - d}};
    Polyline(dc, chevron, 3);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

}  // namespace wq::ui
