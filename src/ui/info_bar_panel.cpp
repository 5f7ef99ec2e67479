/*
 * Builds and lays out the info bar: a child window holding a row of labels and panels, a read-only
 * path edit and an open button. All of these are created at zero size and placed only by OnSize.
 * Create makes the children and ends in SetDpi, which sets the skin font on each child and lays
 * them out again. Show fills the texts and lays out again only when the path label changes,
 * because label widths come from their text. HandleMessage lays out on resize, passes the button's
 * click to the handler given at construction, and paints the background in the current look's
 * colours.
 */
#include "ui/info_bar_panel.h"

#include <algorithm>

#include "ui/skin_engine.h"
#include "ui/window.h"
#include "ui/zr_form_ids.h"

namespace wq::ui {
namespace {

constexpr wchar_t kClassName[] = L"WqInfoBar";
constexpr wchar_t kEmptyPanel[] = L"......";
// Scaled by the DPI in OnSize, this is the most the name and argument panels each get; the path
// edit takes the rest.
constexpr int kPanelWidth = 150;  // NamePanel and ArgPanel at 96 DPI

}  // namespace

bool InfoBarPanel::Create(HWND parent, int controlId) {
    // The class brush follows the system-colour-plus-one rule, but WM_ERASEBKGND paints over it
    // with the look's colour.
    Register({kClassName, nullptr, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)});
    if (!CreateFrame(kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT,
                     parent))
        return false;
    // CreateFrame is given no id, so the parent's control id is set here afterwards.
    SetWindowLongPtrW(Handle(), GWLP_ID, controlId);
    // Children are made in their left-to-right order, but OnSize finds each by its id.
    AddStatic(IDC_NAME_LABEL, L"名称 → ");
    AddStatic(IDC_NAME_PANEL, kEmptyPanel);
    AddStatic(IDC_PANEL2, L"  路径 → ");
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // An edit rather than a static lets the path be selected and scrolled sideways, while
    // ES_READONLY keeps it from being changed.
    CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY, 0, 0, 0, 0,
                    Handle(), reinterpret_cast<HMENU>(IDC_PATH_EDIT), instance, nullptr);
    CreateWindowExW(0, L"BUTTON", L"打开", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0,
                    0, 0, Handle(), reinterpret_cast<HMENU>(IDC_PATH_BUTTON), instance, nullptr);
    AddStatic(IDC_ARG_LABEL, L"  参数 → ");
    AddStatic(IDC_ARG_PANEL, kEmptyPanel);
    // Until this call every child is zero-sized; SetDpi gives them the font and then their places.
    SetDpi(DpiOf(parent));
    return true;
}

HWND InfoBarPanel::AddStatic(int id, const wchar_t* text) {
    return CreateWindowExW(
        0, L"STATIC", text,
        WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX | SS_ENDELLIPSIS, 0, 0, 0, 0,
        Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
        nullptr);
}

void InfoBarPanel::SetDpi(Dpi dpi) {
    dpi_ = dpi;
    font_ = SkinFont(dpi);
    // Every child gets the new font, whatever its class, and TRUE makes each one redraw with it.
    for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), TRUE);
    // Label widths and field height are measured with the font, so the layout must follow any font
    // change.
    OnSize();
}

int InfoBarPanel::PreferredHeight() const {
    // The field is the text height plus 6 scaled pixels, so this leaves 3 more above and below it;
    // for a 16 px font at 96 DPI the bar is 28 high and the field 22.
    return TextHeight(font_.Handle()) + dpi_.Scale(12);
}

void InfoBarPanel::Show(const InfoBarTexts& texts) {
    SetWindowTextW(Control(IDC_NAME_PANEL), texts.NamePanel.c_str());
    SetWindowTextW(Control(IDC_PATH_EDIT), texts.PathEdit.c_str());
    SetWindowTextW(Control(IDC_ARG_PANEL), texts.ArgPanel.c_str());
    // The panels end in an ellipsis and the edit scrolls, so only this label's width can change
    // with its text.
    std::wstring oldLabel = TextOf(Control(IDC_PANEL2));
    SetWindowTextW(Control(IDC_PANEL2), texts.Panel2.c_str());
    if (oldLabel != texts.Panel2) OnSize();
}

std::wstring InfoBarPanel::PathText() const {
    return TextOf(Control(IDC_PATH_EDIT));
}

LRESULT InfoBarPanel::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            OnSize();
            return 0;
        case WM_COMMAND:
            // Other commands from the children are swallowed.
            if (LOWORD(wParam) == IDC_PATH_BUTTON && HIWORD(wParam) == BN_CLICKED) onPathButton_();
            return 0;
        case WM_CTLCOLORSTATIC:
            // The read-only path edit keeps the look of a field.
            if (reinterpret_cast<HWND>(lParam) == Control(IDC_PATH_EDIT)) {
                SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
            }
            // Labels and panels take the look's info-bar colours instead of the system's.
            return ColoredControl(reinterpret_cast<HDC>(wParam), CurrentLook().infoBarText,
                                  CurrentLook().infoBar);
        case WM_ERASEBKGND:
            OnEraseBackground(reinterpret_cast<HDC>(wParam));
            // Nonzero marks the background as erased, so the class brush never shows.
            return 1;
    }
    return DefaultHandler(message, wParam, lParam);
}

void InfoBarPanel::OnEraseBackground(HDC dc) {
    RECT client;
    GetClientRect(Handle(), &client);
    SetDCBrushColor(dc, ColorOf(CurrentLook().infoBar));
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void InfoBarPanel::OnSize() {
    RECT client;
    GetClientRect(Handle(), &client);
    int margin = dpi_.Scale(6);
    int fieldHeight = TextHeight(font_.Handle()) + dpi_.Scale(6);
    // The field is centred vertically in the bar.
    int top = (client.bottom - fieldHeight) / 2;
    auto labelWidth = [&](int id) {
        wchar_t text[64] = {};
        GetWindowTextW(Control(id), text, static_cast<int>(std::size(text)));
        return TextWidth(font_.Handle(), text);
    };
    int buttonWidth = dpi_.Scale(52);
    // The two panels and the path share what the labels and the button leave;
    // in a narrow window the panels give way, so the path keeps half of it.
    int share = client.right - 2 * margin - buttonWidth - labelWidth(IDC_NAME_LABEL) -
                labelWidth(IDC_PANEL2) - labelWidth(IDC_ARG_LABEL);
    // At 96 DPI with a 1200 px client, margins of 6, a 52 px button and 200 px of labels, share is
    // 936, the path gets max(636, 468) = 636 and each panel 150. At 800 px, share is 536, the path
    // gets max(236, 268) = 268 and each panel 134.
    int pathWidth = std::max(share - 2 * dpi_.Scale(kPanelWidth), share / 2);
    int panelWidth = (share - pathWidth) / 2;
    int x = margin;
    auto place = [&](int id, int width) {
        // When share goes negative in a very narrow bar, a control is given zero width rather than
        // a negative one.
        MoveWindow(Control(id), x, top, std::max(0, width), fieldHeight, TRUE);
        x += width;
    };
    place(IDC_NAME_LABEL, labelWidth(IDC_NAME_LABEL));
    place(IDC_NAME_PANEL, panelWidth);
    place(IDC_PANEL2, labelWidth(IDC_PANEL2));
    place(IDC_PATH_EDIT, pathWidth);
    place(IDC_PATH_BUTTON, buttonWidth);
    place(IDC_ARG_LABEL, labelWidth(IDC_ARG_LABEL));
    place(IDC_ARG_PANEL, panelWidth);
}

}  // namespace wq::ui
