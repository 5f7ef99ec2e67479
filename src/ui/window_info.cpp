/*
 * Shows one news entry in a topmost, non-activating popup window that has no caption. Show decodes
 * the picture, creates and places the window, and starts the close timer. Painting and hit testing
 * scale the same 96-DPI rectangles by dpi_, so what is drawn and where a press lands agree. SpotAt
 * sorts a point into close, picture, text or elsewhere; elsewhere drags the window. Closing by the
 * close mark, a text link that names a module, the timer or WM_CLOSE all goes through
 * CloseImgClick, which destroys the window but keeps the object, so IsOpen turns false.
 */
#include "ui/window_info.h"

#include <windowsx.h>
#include <shellapi.h>

#include "core/shell/web_address.h"
#include "ui/caption_strip.h"
#include "ui/skin_engine.h"
#include "ui/ui_metrics.h"

namespace wq::ui {
namespace {

// At 96 DPI.
constexpr int kWidth = 296;
constexpr int kHeight = 153;
constexpr int kCorner = 6;
constexpr int kMargin = 5;
constexpr RECT kTitle{8, 5, 268, 23};
constexpr RECT kClose{276, 6, 290, 20};
constexpr RECT kShowImg{6, 30, 94, 144};
constexpr RECT kLabText{102, 28, 288, 148};
constexpr UINT_PTR kCloseTimer = 1;
constexpr UINT kShownMs = 20000;

// Links that come from the server open only as web addresses.
void OpenLink(HWND owner, const std::wstring& link) {
    // A link that fails IsHttpLink is dropped without any message.
    if (IsHttpLink(link))
        ShellExecuteW(owner, L"open", link.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void FillGradient(HDC dc, const RECT& area, COLORREF top, COLORREF bottom) {
    // COLOR16 channels are 16-bit, so each 8-bit value is shifted into the high byte; for example,
    // 0x80 becomes 0x8000.
    TRIVERTEX corners[2] = {
        {area.left, area.top, static_cast<COLOR16>(GetRValue(top) << 8),
         static_cast<COLOR16>(GetGValue(top) << 8), static_cast<COLOR16>(GetBValue(top) << 8), 0},
        {area.right, area.bottom, static_cast<COLOR16>(GetRValue(bottom) << 8),
         static_cast<COLOR16>(GetGValue(bottom) << 8), static_cast<COLOR16>(GetBValue(bottom) << 8),
         0}};
    // Vertex 0 is the top-left corner and vertex 1 the bottom-right; the vertical mode blends from
    // the top colour to the bottom one.
    GRADIENT_RECT rect{0, 1};
    GdiGradientFill(dc, corners, 2, &rect, 1, GRADIENT_FILL_RECT_V);
}

}  // namespace

TWindowInfo::TWindowInfo(ErrorReport& errors, Actions actions)
    : Window(errors), actions_(std::move(actions)) {}

bool TWindowInfo::Show(NewsEntry entry) {
    entry_ = std::move(entry);
    picture_ = PremultipliedBitmap::FromMemory(entry_.picture);
    // If the picture cannot be decoded, no window is created and Show returns false.
    if (!picture_) return false;
    // No background brush is needed, because WM_ERASEBKGND is answered and OnPaint fills the whole
    // client area.
    Register({kClassName, nullptr, nullptr, nullptr});
    if (!CreateFrame(kClassName, entry_.title.c_str(), WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW,
                     nullptr))
        return false;
    // The DPI is taken from the created window, so the sizes and the bold font follow its monitor.
    dpi_ = DpiOf(Handle());
    bold_ = MessageFont(dpi_, FW_BOLD);
    // The timer starts before FormShow, which may kill it again for an update offer.
    SetTimer(Handle(), kCloseTimer, kShownMs, nullptr);
    PlaceInCorner();
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    FormShow();
    return true;
}

LRESULT TWindowInfo::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_SETCURSOR:
            // Returning TRUE keeps the hand; otherwise the default handler sets the class cursor.
            if (OnSetCursor(lParam)) return TRUE;
            break;
        case WM_LBUTTONDOWN:
            OnButtonDown(PointOf(lParam));
            return 0;
        case WM_TIMER:
        // kCloseTimer is the only timer this window sets, so any WM_TIMER closes the window.
        case WM_CLOSE:
            CloseImgClick();
            return 0;
    }
    return DefaultHandler(message, wParam, lParam);
}

// The rounded corners, then the offer of a new version, which keeps the
// window until the user closes it.
void TWindowInfo::FormShow() {
    // The region leaves out its right and bottom edges, hence the +1 to cover the whole scaled
    // size.
    HRGN region = CreateRoundRectRgn(0, 0, dpi_.Scale(kWidth) + 1, dpi_.Scale(kHeight) + 1,
                                     dpi_.Scale(kCorner), dpi_.Scale(kCorner));
    // On success the system owns the region; only a failure leaves it here to delete.
    if (!SetWindowRgn(Handle(), region, TRUE)) DeleteObject(region);
    if (entry_.OffersUpdate()) {
        KillTimer(Handle(), kCloseTimer);
        actions_.offerUpdate(entry_.textLink);
    }
}

void TWindowInfo::PlaceInCorner() {
    RECT work{};
    // The corner is that of the work area SPI_GETWORKAREA returns. At 96 DPI with a right edge of
    // 1920, the left edge is 1920 - 296 - 5 = 1619.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    int width = dpi_.Scale(kWidth);
    int height = dpi_.Scale(kHeight);
    SetWindowPos(Handle(), HWND_TOPMOST, work.right - width - kMargin,
                 work.bottom - height - kMargin, width, height, SWP_NOACTIVATE);
}

RECT TWindowInfo::Scaled(const RECT& at96) const {
    return {dpi_.Scale(at96.left), dpi_.Scale(at96.top), dpi_.Scale(at96.right),
            dpi_.Scale(at96.bottom)};
}

void TWindowInfo::OnPaint() {
    BufferedPaint paint(Handle());
    HDC dc = paint.Dc();
    RECT client;
    GetClientRect(Handle(), &client);
    const skin::Look& look = CurrentLook();
    // Each later fill paints over the gradient, so this order sets what shows.
    FillGradient(dc, client, ColorOf(look.noticeTop), ColorOf(look.noticeBottom));
    PaintPicture(dc);

    RECT text = Scaled(kLabText);
    SetDCBrushColor(dc, ColorOf(look.popUp));
    // DC_BRUSH draws in the colour set by SetDCBrushColor, so no brush is created or freed.
    FillRect(dc, &text, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    HGDIOBJ oldFont = SelectObject(dc, bold_.Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorOf(look.noticeText));
    RECT title = Scaled(kTitle);
    DrawTextW(dc, entry_.title.c_str(), -1, &title,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // The message is inset from its filled box by 3 pixels at 96 DPI.
    InflateRect(&text, -dpi_.Scale(3), -dpi_.Scale(3));
    SetTextColor(dc, ColorOf(look.popUpText));
    DrawTextW(dc, entry_.message.c_str(), -1, &text,
              DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS | DT_NOPREFIX);
    RECT close = Scaled(kClose);
    SetTextColor(dc, ColorOf(look.noticeText));
    DrawTextW(dc, L"×", -1, &close, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    // The old font goes back before the paint's DC is released.
    SelectObject(dc, oldFont);
}

// The picture fills its area, whatever its own size.
void TWindowInfo::PaintPicture(HDC dc) const {
    RECT area = Scaled(kShowImg);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, picture_->Handle());
    SIZE size = picture_->Size();
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // The picture's whole bitmap is stretched onto the area, with its alpha treated as
    // premultiplied.
    GdiAlphaBlend(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, memory,
                  0, 0, size.cx, size.cy, blend);
    // The bitmap is deselected before DeleteDC, so it stays with picture_.
    SelectObject(memory, old);
    DeleteDC(memory);
}

TWindowInfo::Spot TWindowInfo::SpotAt(POINT point) const {
    auto within = [&](const RECT& at96) {
        RECT area = Scaled(at96);
        return PtInRect(&area, point) != FALSE;
    };
    // The areas are tested in this order, so an earlier one wins where two overlap.
    if (within(kClose)) return Spot::Close;
    if (within(kShowImg)) return Spot::Picture;
    if (within(kLabText)) return Spot::Text;
    return Spot::Elsewhere;
}

// The hand wherever a press does something other than moving the window.
bool TWindowInfo::OnSetCursor(LPARAM lParam) const {
    std::optional<POINT> point = CursorInClient(Handle(), lParam);
    // Without a client point, the default handler chooses the cursor.
    if (!point) return false;
    Spot spot = SpotAt(*point);
    // The picture and the text count only when they have a link, matching what ShowImgClick and
    // Lab_TextClick do.
    bool acts = spot == Spot::Close || (spot == Spot::Picture && !entry_.pictureLink.empty()) ||
                (spot == Spot::Text && !entry_.textLink.empty());
    if (!acts) return false;
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return true;
}

void TWindowInfo::OnButtonDown(POINT point) {
    switch (SpotAt(point)) {
        case Spot::Close:
            return CloseImgClick();
        case Spot::Picture:
            return ShowImgClick();
        case Spot::Text:
            return Lab_TextClick();
        case Spot::Elsewhere:
            // Having no caption, the window is moved by a press anywhere else.
            return CaptionStrip::Drag(Handle(), std::nullopt);
    }
}

void TWindowInfo::ShowImgClick() {
    if (!entry_.pictureLink.empty()) OpenLink(Handle(), entry_.pictureLink);
}

// A buoy module goes to its download, and this window makes way for it.
void TWindowInfo::Lab_TextClick() {
    if (entry_.textLink.empty()) return;
    if (!entry_.LinksModule()) return OpenLink(Handle(), entry_.textLink);
    // Copies are taken so that downloadModule receives strings that do not belong to this object.
    std::wstring address = entry_.textLink, digest = entry_.digest;
    // The window closes before the download starts.
    CloseImgClick();
    actions_.downloadModule(address, digest);
}

void TWindowInfo::CloseImgClick() {
    // The timer is killed while the handle is still valid; after Destroy, a repeat call does
    // nothing.
    KillTimer(Handle(), kCloseTimer);
    Destroy();
}

}  // namespace wq::ui
