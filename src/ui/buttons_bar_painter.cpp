/*
 * Draws the side bar and measures it for one DPI. The constructor works out the row heights from
 * the icon list, the skin's two fonts and the 96-DPI constants below, each scaled with MulDiv, and
 * the layout reads those heights. Paint fills the dirty area with the bar colour, then asks the
 * layout for only the rows that overlap it and draws each as a header or an entry. Each row's look
 * comes from the BarLook (mouse, focus, enabled) and from the layout's selection and focus.
 * ContentWidth measures every caption in its own font to find the widest row.
 */
#include "ui/buttons_bar_painter.h"

#include <algorithm>

#include "ui/skin_engine.h"
#include "ui/ui_metrics.h"

namespace wq::ui {
namespace {

// Sizes at 96 DPI.
constexpr int kEntryHeight = 60;
// Used in full at the left and right of an entry's box, but halved at its top and bottom; the
// entry height reserves it twice.
constexpr int kRowMargin = 3;  // between an entry's highlight and the window's sides
constexpr int kTextInset = 4;  // between a highlight and its caption
constexpr int kIconGap = 3;    // between an icon and its caption
constexpr int kGlyphLeft = 7;  // the header's open/closed triangle
constexpr int kGlyphSize = 8;
constexpr int kHeaderTextLeft = 21;

// DT_NOPREFIX shows an "&" as itself instead of underlining the next letter; a caption that is too
// long ends in an ellipsis.
constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;

// `percent` of `a`, the rest of `b`.
COLORREF Mix(COLORREF a, COLORREF b, int percent) {
    auto channel = [&](int shift) {
        int ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        return static_cast<COLORREF>((ca * percent + cb * (100 - percent)) / 100) << shift;
    };
    return channel(0) | channel(8) | channel(16);
}

// Uses the stock DC brush recoloured for this call, so no brush is created or deleted.
void Fill(HDC dc, const RECT& rect, COLORREF color) {
    SetDCBrushColor(dc, color);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void Frame(HDC dc, const RECT& rect, COLORREF color) {
    SetDCBrushColor(dc, color);
    FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// Measures in whatever font is selected into `dc`, so the caller must select the right font first.
int TextWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

}  // namespace

ButtonsBarPainter::ButtonsBarPainter(UINT dpi, HIMAGELIST icons)
    : dpi_(dpi),
      icons_(icons),
      captionFont_(SkinFont(Dpi{dpi})),
      headerFont_(SkinFont(Dpi{dpi}, FW_BOLD)) {
    // With no image list the icon size stays 0, and the entry rows are sized by their captions
    // alone.
    if (icons_) ImageList_GetIconSize(icons_, &iconWidth_, &iconHeight_);
    captionHeight_ = TextHeight(captionFont_.Handle());
    int headerText = TextHeight(headerFont_.Handle());
    // The header is the skin's height or the bold text plus 8 scaled pixels, whichever is larger.
    // At 144 DPI the padding becomes 12.
    headerHeight_ = std::max(Scale(CurrentLook().sideBarHeaderHeight), headerText + Scale(8));
    // With a 32-pixel icon and a 15-pixel caption at 96 DPI, the content needs 32 + 3 + 15 + 6 =
    // 56 pixels, so the 60-pixel minimum wins.
    entryHeight_ = std::max(Scale(kEntryHeight),
                            iconHeight_ + Scale(kIconGap) + captionHeight_ + Scale(2 * kRowMargin));
}

void ButtonsBarPainter::Paint(HDC dc, const RECT& client, const RECT& clip,
                              const ButtonsBarLayout& layout, const BarLook& look) const {
    Fill(dc, clip, ColorOf(CurrentLook().sideBar));
    SetBkMode(dc, TRANSPARENT);
    // Row tops are in content coordinates and the clip is in client coordinates. Adding the scroll
    // offset selects the rows, and subtracting it places them on screen.
    int scroll = layout.ScrollTop();
    for (const BarRow& row : layout.RowsBetween(scroll + clip.top, scroll + clip.bottom)) {
        RECT rect{client.left, row.Top - scroll, client.right, row.Top - scroll + row.Height};
        // Indexes the sections with the row's place unchecked, so the layout's rows must match its
        // current sections.
        const ButtonsBarSection& section = layout.Sections()[row.Place.Section];
        RowLook rowLook = LookOf(row.Place, layout, look);
        if (row.Place.IsHeader())
            PaintHeader(dc, rect, section, rowLook);
        else
            PaintEntry(dc, rect, section.Entries[row.Place.Entry], rowLook);
    }
}

// Headers count their text offset from the glyph side plus an inset. Entries count margin plus
// inset on both sides: 2·(3+4) = 14 pixels at 96 DPI.
int ButtonsBarPainter::ContentWidth(const ButtonsBarLayout& layout) const {
    MeasuringDc measuring(headerFont_.Handle());
    HDC dc = measuring.Dc();
    int width = 0;
    for (const ButtonsBarSection& section : layout.Sections())
        width = std::max(width,
                         Scale(kHeaderTextLeft + kTextInset) + TextWidth(dc, section.Caption));
    // From here on every width is measured in the caption font.
    SelectObject(dc, captionFont_.Handle());
    int entrySides = Scale(2 * (kRowMargin + kTextInset));
    width = std::max(width, iconWidth_ + entrySides);
    for (const ButtonsBarSection& section : layout.Sections())
        for (const ButtonsBarEntry& entry : section.Entries)
            width = std::max(width, TextWidth(dc, entry.Caption) + entrySides);
    return width;
}

ButtonsBarPainter::RowLook ButtonsBarPainter::LookOf(BarPlace place, const ButtonsBarLayout& layout,
                                                     const BarLook& look) const {
    // Hot and pressed count only while the bar is enabled. Selection shows regardless. Focus shows
    // only while the window has the keyboard focus.
    return {look.enabled && look.hot == place, look.enabled && look.pressed == place,
            layout.SelectedEntry() == place, look.focused && layout.Focus() == place, look.enabled};
}

void ButtonsBarPainter::PaintHeader(HDC dc, RECT row, const ButtonsBarSection& section,
                                    RowLook look) const {
    const skin::Look& skin = CurrentLook();
    COLORREF face = ColorOf(skin.sideBarHeader);
    COLORREF hot = ColorOf(skin.sideBarHeaderHot);
    // A pressed header takes 25% of the selection frame colour mixed into the hot colour.
    Fill(dc, row,
         look.pressed ? Mix(ColorOf(skin.sideBarSelectionFrame), hot, 25)
         : look.hot   ? hot
                      : face);
    // A one-pixel separator along the bottom; the text rectangle below stops above it.
    RECT line{row.left, row.bottom - 1, row.right, row.bottom};
    Fill(dc, line, ColorOf(skin.sideBarLine));

    COLORREF text = ColorOf(skin.sideBarHeaderText);
    // When disabled, the text is mixed halfway toward the header face so it looks greyed.
    if (!look.enabled) text = Mix(text, face, 50);
    PaintGlyph(dc, row, section.Expanded, text);
    RECT textRect{row.left + Scale(kHeaderTextLeft), row.top, row.right - Scale(kTextInset),
                  row.bottom - 1};
    HGDIOBJ old = SelectObject(dc, headerFont_.Handle());
    SetTextColor(dc, text);
    DrawTextW(dc, section.Caption.c_str(), static_cast<int>(section.Caption.size()), &textRect,
              kCaptionFormat | DT_LEFT | DT_VCENTER);
    SelectObject(dc, old);
    if (look.focused) {
        // Inset by one pixel so the dotted focus frame sits inside the row's edges.
        InflateRect(&row, -1, -1);
        DrawFocusRect(dc, &row);
    }
}

// A triangle pointing right for a closed section, down for an open one.
void ButtonsBarPainter::PaintGlyph(HDC dc, const RECT& row, bool expanded, COLORREF color) const {
    int size = Scale(kGlyphSize);
    int left = row.left + Scale(kGlyphLeft);
    // Centres the glyph's box vertically. With size 8 at 96 DPI, the open glyph is (7,t+2),
    // (15,t+2), (11,t+6): 8 wide and 4 tall, pointing down. The closed glyph is (9,t), (13,t+4),
    // (9,t+8), pointing right.
    int top = (row.top + row.bottom - size) / 2;
    POINT points[3];
    if (expanded) {
        points[0] = {left, top + size / 4};
        points[1] = {left + size, top + size / 4};
        points[2] = {left + size / 2, top + size / 4 + size / 2};
    } else {
        points[0] = {left + size / 4, top};
        points[1] = {left + size / 4 + size / 2, top + size / 2};
        points[2] = {left + size / 4, top + size};
    }
    SetDCBrushColor(dc, color);
    SetDCPenColor(dc, color);
    // Both the DC pen and the DC brush take the same colour, so Polygon fills and outlines in one
    // colour. The previous objects are put back afterwards.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(DC_BRUSH));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(DC_PEN));
    Polygon(dc, points, 3);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

void ButtonsBarPainter::PaintEntry(HDC dc, RECT row, const ButtonsBarEntry& entry,
                                   RowLook look) const {
    const skin::Look& skin = CurrentLook();
    COLORREF window = ColorOf(skin.sideBar);
    COLORREF selection = ColorOf(skin.sideBarSelection);
    COLORREF frame = ColorOf(skin.sideBarSelectionFrame);
    RECT box = row;
    InflateRect(&box, -Scale(kRowMargin), -Scale(kRowMargin) / 2);
    COLORREF background = window;
    COLORREF text = ColorOf(skin.sideBarText);
    // First match wins: pressed, then selected while enabled, then a disabled selection or the hot
    // row, which both get the hot colour.
    if (look.pressed) {
        background = Mix(frame, selection, 25);
        text = ColorOf(skin.sideBarSelectionText);
    } else if (look.selected && look.enabled) {
        background = selection;
        text = ColorOf(skin.sideBarSelectionText);
    } else if (look.selected || look.hot) {
        background = ColorOf(skin.sideBarHot);
    }
    if (!look.enabled) text = Mix(text, background, 50);
    // Paint already filled the row with the window colour, so only a different background is
    // drawn.
    if (background != window) Fill(dc, box, background);
    if (look.selected && look.enabled) Frame(dc, box, frame);

    // The icon and its caption, as one block centred in the row.
    int block = iconHeight_ + Scale(kIconGap) + captionHeight_;
    // For example, a 60-pixel row holding 32 + 3 + 15 = 50 pixels puts the icon 5 pixels below the
    // row's top.
    int iconTop = row.top + (row.bottom - row.top - block) / 2;
    // The icon is centred on the whole row, not on the inset box.
    PaintIcon(dc, entry.ImageIndex, (row.left + row.right - iconWidth_) / 2, iconTop, background,
              look.enabled);
    // The caption runs from just below the icon to the row's bottom, across the box minus its text
    // insets.
    RECT textRect{box.left + Scale(kTextInset), iconTop + iconHeight_ + Scale(kIconGap),
                  box.right - Scale(kTextInset), row.bottom};
    HGDIOBJ old = SelectObject(dc, captionFont_.Handle());
    SetTextColor(dc, text);
    DrawTextW(dc, entry.Caption.c_str(), static_cast<int>(entry.Caption.size()), &textRect,
              kCaptionFormat | DT_CENTER | DT_TOP);
    SelectObject(dc, old);
    if (look.focused) DrawFocusRect(dc, &box);
}

// A disabled bar shows its icons washed out into the background.
void ButtonsBarPainter::PaintIcon(HDC dc, int image, int x, int y, COLORREF background,
                                  bool enabled) const {
    // Draws nothing when there is no list or the index is outside it.
    if (!icons_ || image < 0 || image >= ImageList_GetImageCount(icons_)) return;
    UINT style = enabled ? ILD_TRANSPARENT : ILD_TRANSPARENT | ILD_BLEND50;
    // CLR_NONE draws the icon's mask transparently. With ILD_BLEND50, the foreground colour
    // argument, the row background, is blended over half the icon.
    ImageList_DrawEx(icons_, image, dc, x, y, 0, 0, CLR_NONE, background, style);
}

}  // namespace wq::ui
