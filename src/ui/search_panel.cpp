/*
 * A child panel with a caption band and one row holding a label, the query edit, Find and Stop
 * buttons, and a status label. A click on the caption toggles rolledDown_, repaints the chevron
 * and tells the owner through RollChanged. Button clicks become the Find and Stop events, and Down
 * in the edit becomes ToHits. SetDpi rebuilds both fonts and reruns OnSize. CaptionHeight and
 * BodyHeight give the sizes the panel's own layout uses.
 */
#include "ui/search_panel.h"

#include <algorithm>

#include "ui/skin_engine.h"
#include "ui/window.h"
#include "ui/zr_form_ids.h"

namespace wq::ui {
namespace {

constexpr wchar_t kClassName[] = L"WqSearchPanel";
constexpr wchar_t kCaption[] = L"Lunquo搜索";
constexpr wchar_t kLabel[] = L"输入搜索名称： ";
// The widest count the label shows, for its room.
constexpr wchar_t kWidestInfo[] = L"共找到Lunquo: 0000000 个.";

void Fill(HDC dc, const RECT& rect, COLORREF color) {
    SetDCBrushColor(dc, color);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

}  // namespace

bool SearchPanel::Create(HWND parent, int controlId) {
    Register({kClassName, nullptr, nullptr, nullptr});
    // WS_EX_CONTROLPARENT lets dialog-style Tab navigation reach into the panel's controls, and
    // WS_CLIPCHILDREN keeps the panel's paint off them.
    if (!CreateFrame(kClassName, kCaption, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                     WS_EX_CONTROLPARENT, parent))
        return false;
    SetWindowLongPtrW(Handle(), GWLP_ID, controlId);
    label_ =
        AddControl(L"STATIC", kLabel, SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, IDC_SEARCH_LABEL);
    edit_ =
        AddControl(L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, IDC_SEARCH_EDIT, WS_EX_CLIENTEDGE);
    find_ = AddControl(L"BUTTON", L"搜索", WS_TABSTOP | BS_PUSHBUTTON, IDC_SEARCH_BUTTON);
    stop_ = AddControl(L"BUTTON", L"停止", WS_TABSTOP | BS_PUSHBUTTON, IDC_SEARCH_STOP);
    info_ = AddControl(L"STATIC", L"", SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, IDC_SEARCH_INFO);
    editKeys_.Attach(edit_);
    // Takes the parent's DPI; SetDpi then sets the fonts and the first layout.
    SetDpi(DpiOf(parent));
    return true;
}

HWND SearchPanel::AddControl(const wchar_t* className, const wchar_t* text, DWORD style, int id,
                             DWORD exStyle) {
    // Every control starts at zero size; OnSize places them.
    return CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                           Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

void SearchPanel::SetDpi(Dpi dpi) {
    dpi_ = dpi;
    // Controls use font_, while the caption is painted with captionFont_.
    font_ = SkinFont(dpi);
    captionFont_ = SkinFont(dpi, FW_SEMIBOLD);
    for (HWND control : {label_, edit_, find_, stop_, info_})
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), TRUE);
    OnSize();
}

int SearchPanel::CaptionHeight() const {
    return TextHeight(captionFont_.Handle()) + dpi_.Scale(6);
}

int SearchPanel::BodyHeight() const {
    // The margin of 6 above plus the row of text + 6 take text + 12, leaving 4 scaled pixels below
    // the row.
    return TextHeight(font_.Handle()) + dpi_.Scale(16);
}

void SearchPanel::RollDown() {
    // Toggles only when rolled up, so the owner hears RollChanged only on a real change.
    if (!rolledDown_) Toggle();
}

std::wstring SearchPanel::Query() const {
    return TextOf(edit_);
}

void SearchPanel::SetQuery(const std::wstring& text) {
    SetWindowTextW(edit_, text.c_str());
}

void SearchPanel::SetInfo(const std::wstring& text) {
    SetWindowTextW(info_, text.c_str());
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
            // The y coordinate is read as signed; only clicks in the caption band toggle, and
            // clicks below do nothing.
            if (static_cast<short>(HIWORD(lParam)) < CaptionHeight()) Toggle();
            return 0;
        case WM_COMMAND:
            // Only button clicks count; other notifications from the controls are ignored.
            if (HIWORD(wParam) == BN_CLICKED) OnCommand(LOWORD(wParam));
            return 0;
        case WM_CTLCOLORSTATIC:
            // The labels lie on the panel's face.
            return ColoredControl(reinterpret_cast<HDC>(wParam), CurrentLook().faceText,
                                  CurrentLook().face);
    }
    return DefaultHandler(message, wParam, lParam);
}

// Down goes from the query to its hits; Enter reaches the main window as its
// default command.
bool SearchPanel::OnEditMessage(UINT message, WPARAM wParam) {
    // Every other message returns false and gets the edit's normal handling.
    if (message != WM_KEYDOWN || wParam != VK_DOWN) return false;
    events_.ToHits();
    return true;
}

void SearchPanel::OnCommand(UINT id) {
    if (id == IDC_SEARCH_BUTTON) events_.Find();
    if (id == IDC_SEARCH_STOP) events_.Stop();
}

void SearchPanel::Toggle() {
    rolledDown_ = !rolledDown_;
    InvalidateRect(Handle(), nullptr, FALSE);
    // The owner is told after the flag and the repaint request, so it sees the new state.
    events_.RollChanged(rolledDown_);
}

// One row: the label, the box taking what room is left, the two buttons and
// the status label.
void SearchPanel::OnSize() {
    RECT client;
    GetClientRect(Handle(), &client);
    int margin = dpi_.Scale(6);
    int top = CaptionHeight() + margin;
    int height = TextHeight(font_.Handle()) + dpi_.Scale(6);
    int labelWidth = TextWidth(font_.Handle(), kLabel);
    int buttonWidth = dpi_.Scale(60);
    int infoWidth = TextWidth(font_.Handle(), kWidestInfo);
    int right = client.right - margin;
    // Laid out right to left: for client.right 500, an info width of 150 and a label width of 90,
    // info starts at 344, Stop at 278, Find at 215 (half a margin apart), and the edit at 96 gets
    // 215 − 6 − 96 = 113.
    int infoLeft = right - infoWidth;
    int stopLeft = infoLeft - margin - buttonWidth;
    int findLeft = stopLeft - margin / 2 - buttonWidth;
    int editLeft = margin + labelWidth;
    // On a narrow panel the edit keeps at least 40 scaled pixels, even if it then runs under Find.
    int editWidth = std::max(dpi_.Scale(40), findLeft - margin - editLeft);
    MoveWindow(label_, margin, top, labelWidth, height, TRUE);
    MoveWindow(edit_, editLeft, top, editWidth, height, TRUE);
    MoveWindow(find_, findLeft, top, buttonWidth, height, TRUE);
    MoveWindow(stop_, stopLeft, top, buttonWidth, height, TRUE);
    MoveWindow(info_, infoLeft, top, infoWidth, height, TRUE);
}

void SearchPanel::OnPaint() {
    BufferedPaint paint(Handle());
    HDC dc = paint.Dc();
    RECT client;
    GetClientRect(Handle(), &client);
    Fill(dc, client, ColorOf(CurrentLook().face));
    RECT caption{client.left, client.top, client.right, client.top + CaptionHeight()};
    Fill(dc, caption, ColorOf(CurrentLook().band));
    // One-pixel lines mark the top and bottom of the band.
    Fill(dc, {caption.left, caption.top, caption.right, caption.top + 1},
         ColorOf(CurrentLook().bandLine));
    Fill(dc, {caption.left, caption.bottom - 1, caption.right, caption.bottom},
         ColorOf(CurrentLook().bandLine));

    HGDIOBJ oldFont = SelectObject(dc, captionFont_.Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorOf(CurrentLook().bandText));
    RECT text = caption;
    text.left += dpi_.Scale(8);
    DrawTextW(dc, kCaption, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // The earlier font is restored before the pen is selected.
    SelectObject(dc, oldFont);

    // A chevron at the right: up while rolled up (it opens upwards), down while open.
    int cx = caption.right - dpi_.Scale(14), cy = (caption.top + caption.bottom) / 2;
    // d = 1 puts the middle point below the ends, so the chevron points down; at 96 DPI with h = 4
    // the ends sit at cy − 2 and the middle at cy + 2.
    int h = dpi_.Scale(4), d = rolledDown_ ? 1 : -1;
    // A new pen for each paint, deleted once it is deselected.
    HPEN pen = CreatePen(PS_SOLID, std::max(1, dpi_.Scale(1)), ColorOf(CurrentLook().bandText));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    POINT chevron[] = {
        {cx - h, cy - d * h / 2}, {cx, cy + d * h / 2}, {cx + h + 1, cy - d * h / 2 - d}};
    Polyline(dc, chevron, 3);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

}  // namespace wq::ui
