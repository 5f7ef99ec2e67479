/*
 * Runs the column of page buttons: creates it from its dialog template, keeps the radio check on
 * the page shown, reports clicks as page numbers and paints every button itself through custom
 * draw in the current look's colours. Button IDs are IDC_SETTING_SELF plus the page number, for
 * pages 0 to kSettingsPageCount - 1, and ShowChosen, ButtonOf and OnCommand all rely on that
 * numbering.
 */
#include "ui/settings/page_buttons.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "ui/settings/setting_form_ids.h"
#include "ui/settings/settings_page_table.h"
#include "ui/skin_engine.h"
#include "ui/ui_metrics.h"
#include "ui/window.h"

namespace wq::ui {
namespace {

void PaintButton(const NMCUSTOMDRAW& draw) {
    HWND button = draw.hdr.hwndFrom;
    const skin::Look& look = CurrentLook();
    // The chosen page is read from the radio check, not from the draw state.
    bool chosen = SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
    // Pressed counts as hot, so the button keeps its hover colour while the mouse is down.
    bool hot = draw.uItemState & (CDIS_HOT | CDIS_SELECTED);
    // The line width scales with DPI but never drops below one pixel.
    int line = std::max(1, DpiOf(button).Scale(1));
    HDC dc = draw.hdc;
    FillWith(dc, draw.rc, chosen ? look.pageButtonChosen : hot ? look.pageButtonHot : look.pageButton);
    // The chosen button gets no frame and shows as a plain block.
    if (!chosen) FrameWith(dc, draw.rc, look.pageButtonLine, line);

    std::wstring text = TextOf(button);
    // The button's own font, so the text matches the one the dialog gave it.
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorOf(chosen ? look.pageButtonChosenText : look.pageButtonText));
    RECT rect = draw.rc;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);

    // With focus cues hidden, the focus rectangle appears only after keyboard use.
    bool cuesHidden = SendMessageW(button, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS;
    if ((draw.uItemState & CDIS_FOCUS) && !cuesHidden) {
        // Inset by three line widths: 3 pixels when line is 1.
        InflateRect(&rect, -3 * line, -3 * line);
        DrawFocusRect(dc, &rect);
    }
}

}  // namespace

bool PageButtons::Create(HWND dialog) {
    // The column is shown at once, while each settings page is shown by the form when chosen.
    if (!CreatePage(dialog, IDD_SETTINGS_BUTTONS, IDC_SETTINGS_BUTTONS)) return false;
    ShowWindow(Handle(), SW_SHOW);
    return true;
}

void PageButtons::ShowChosen(int page) {
    // Checks the chosen button and unchecks every other one in the range; page 2 checks
    // IDC_SETTING_SELF + 2.
    CheckRadioButton(Handle(), IDC_SETTING_SELF, IDC_SETTING_SELF + kSettingsPageCount - 1,
                     IDC_SETTING_SELF + page);
}

HWND PageButtons::ButtonOf(int page) const {
    return Item(IDC_SETTING_SELF + page);
}

bool PageButtons::OnCommand(UINT id, UINT code, HWND) {
    int page = static_cast<int>(id) - IDC_SETTING_SELF;
    // IDs outside the range give a page below 0 or at least the count and are left unhandled.
    if (code != BN_CLICKED || page < 0 || page >= kSettingsPageCount) return false;
    pageChosen_(page);
    return true;
}

LRESULT PageButtons::OnNotify(const NMHDR& header) {
    if (header.code != NM_CUSTOMDRAW) return 0;
    const auto& draw = reinterpret_cast<const NMCUSTOMDRAW&>(header);
    // Only the prepaint stage is drawn here; returning skip-default there stops the system drawing
    // the button and asks for no later stages.
    if (draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
    PaintButton(draw);
    return CDRF_SKIPDEFAULT;
}


}  // namespace wq::ui
