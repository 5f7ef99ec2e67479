/*
 * Runs a common-control header as a row of fixed-width tabs and paints it in the current look
 * through custom draw. Create makes the control and calls SetDpi, which picks the skin font and
 * sets every section to kTabWidth scaled to that DPI. Append uses the same width at the stored
 * DPI, so SetDpi must come first. The parent has to pass the header's NM_CUSTOMDRAW to
 * OnCustomDraw, which fills the strip, draws each tab itself in place of the control, and repaints
 * the space after the last tab once the control is done.
 */
#include "ui/tabs_header.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/skin_engine.h"

namespace wq::ui {

bool TabsHeader::Create(HWND parent, int controlId) {
    header_ =
        CreateWindowExW(0, WC_HEADERW, L"",
                        WS_CHILD | WS_VISIBLE | HDS_BUTTONS | HDS_HORZ | HDS_NOSIZING | HDS_FLAT, 0,
                        0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)),
                        GetModuleHandleW(nullptr), nullptr);
    if (!header_) return false;
    SetDpi(DpiOf(parent));
    return true;
}

void TabsHeader::SetDpi(Dpi dpi) {
    dpi_ = dpi;
    font_ = SkinFont(dpi);
    SendMessageW(header_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), TRUE);
    for (int i = 0; i < Count(); ++i) {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        // At 144 DPI the 70-pixel tab becomes 105 pixels.
        item.cxy = dpi_.Scale(kTabWidth);
        Header_SetItem(header_, i, &item);
    }
}

void TabsHeader::Append(const std::wstring& name) {
    HDITEMW item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    item.fmt = HDF_CENTER | HDF_STRING;
    item.cxy = dpi_.Scale(kTabWidth);
    // HDITEMW takes a non-const pointer; the control keeps its own copy of the text.
    item.pszText = const_cast<wchar_t*>(name.c_str());
    Header_InsertItem(header_, Count(), &item);
}

void TabsHeader::Delete(size_t index) {
    Header_DeleteItem(header_, static_cast<int>(index));
}

void TabsHeader::Clear() {
    while (Count() > 0) Header_DeleteItem(header_, 0);
}

int TabsHeader::Count() const {
    return Header_GetItemCount(header_);
}

LRESULT TabsHeader::OnCustomDraw(const NMCUSTOMDRAW& draw) const {
    switch (draw.dwDrawStage) {
        case CDDS_PREPAINT:
            // Fills the whole strip first, so any space without a tab is in the look's colour.
            PaintRest(draw.hdc, 0);
            return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        case CDDS_ITEMPREPAINT:
            PaintTab(draw);
            // The item was fully drawn by PaintTab, so the control draws nothing of it.
            return CDRF_SKIPDEFAULT;
        case CDDS_POSTPAINT:
            // The control fills the space after the last tab itself.
            if (int count = Count(); count > 0) {
                RECT last{};
                Header_GetItemRect(header_, count - 1, &last);
                // Repaints from the right edge of the last tab to the end of the strip, over the
                // control's own fill.
                PaintRest(draw.hdc, last.right);
            }
            return CDRF_DODEFAULT;
    }
    return CDRF_DODEFAULT;
}

void TabsHeader::PaintRest(HDC dc, int left) const {
    RECT rest;
    GetClientRect(header_, &rest);
    rest.left = left;
    FillWith(dc, rest, CurrentLook().tabs);
}

void TabsHeader::PaintTab(const NMCUSTOMDRAW& draw) const {
    const skin::Look& look = CurrentLook();
    HDC dc = draw.hdc;
    RECT tab = draw.rc;
    bool pressed = draw.uItemState & CDIS_SELECTED;
    bool hot = draw.uItemState & CDIS_HOT;
    // Pressed wins over hot; otherwise the plain band colour.
    FillWith(dc, tab, pressed ? look.bandPressed : hot ? look.bandHot : look.band);
    // A frame at least one pixel wide, even when scaling rounds down.
    FrameWith(dc, tab, look.bandLine, std::max(1, dpi_.Scale(1)));

    std::wstring text = TextAt(static_cast<int>(draw.dwItemSpec));
    HGDIOBJ oldFont = SelectObject(dc, font_.Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorOf(look.bandText));
    // Narrows the text box by 3 scaled pixels on each side so the text keeps off the frame; a name
    // too long is cut with an ellipsis.
    InflateRect(&tab, -dpi_.Scale(3), 0);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &tab,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, oldFont);
}

// The control tells no text length: the buffer grows until the text leaves
// room to spare, so a list name of any length comes back whole.
std::wstring TabsHeader::TextAt(int index) const {
    // A name of 300 characters: 256 of room holds 255 and leaves none to spare, so the loop tries
    // 512, gets 300, and 301 < 512 returns it; a name of 254 characters returns at once.
    for (size_t room = 256;; room *= 2) {
        std::wstring text(room, L'\0');
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(room);
        // A failed query, such as for an index out of range, gives an empty name.
        if (!Header_GetItem(header_, index, &item)) return {};
        text.resize(wcsnlen(text.c_str(), room));
        if (text.size() + 1 < room) return text;
    }
}

}  // namespace wq::ui
