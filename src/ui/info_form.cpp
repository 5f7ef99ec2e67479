/*
 * Shows a small topmost popup for a shortcut. It has a caption strip with a close box, a line
 * naming the file, the target's icon, and two buttons that pass the shortcut's path to the add
 * handler; one of them also deletes the shortcut file. Create reads the DPI, font and icon before
 * it builds the buttons and places the window. It then shows the window without taking focus,
 * starts a close timer and plays a sound. The caption strip sees each message first. A timer tick,
 * a close request, the close box and either button all end in CloseImageClick, which stops the
 * timer and destroys the window.
 */
#include "ui/info_form.h"

#include <windowsx.h>

#include <algorithm>

#include "components/wq_link.h"
#include "platform/click_sound.h"
#include "ui/info_form_ids.h"
#include "ui/skin_engine.h"
#include "ui/ui_metrics.h"

namespace wq::ui {
namespace {

// At 96 DPI.
constexpr int kWidth = 236;
// Offsets of the text line and the buttons are counted from the window's top, strip included.
constexpr int kHeight = 83;
constexpr int kStripHeight = 18;
constexpr int kLineTop = 20;
constexpr int kLineHeight = 18;
constexpr int kIconSize = 40;
constexpr int kMargin = 5;
constexpr int kButtonLeft = 54;
constexpr int kButtonHeight = 20;
constexpr UINT_PTR kCloseTimer = 1;
// The popup closes itself 15 seconds after Create unless it is closed sooner.
constexpr UINT kShownMs = 15000;
constexpr BYTE kDragAlpha = 200;

}  // namespace

TInfoForm::TInfoForm(ErrorReport& errors, std::wstring shortcut, std::wstring fileName,
                     AddHandler onAdd)
    : Window(errors),
      shortcut_(std::move(shortcut)),
      fileName_(std::move(fileName)),
      onAdd_(std::move(onAdd)),
      strip_(kStripHeight, kWidth - 18) {}

bool TInfoForm::Create(const std::wstring& soundFile, int stackIndex) {
    // There is no class brush: WM_ERASEBKGND is swallowed and OnPaint fills the client itself.
    Register({kClassName, nullptr, nullptr, nullptr});
    // WS_EX_TOOLWINDOW keeps the popup off the taskbar, and with no parent it stands apart from
    // the main window.
    if (!CreateFrame(kClassName, shortcut_.c_str(), WS_POPUP | WS_CLIPCHILDREN,
                     WS_EX_TOPMOST | WS_EX_TOOLWINDOW, nullptr))
        return false;
    // The DPI is read from the created window, so this must follow CreateFrame and come before
    // anything is sized.
    dpi_ = DpiOf(Handle());
    strip_.SetDpi(dpi_);
    font_ = MessageFont(dpi_);
    TLnKInfo link;
    TWqLink().GetLinkInfo(shortcut_, link);
    // When no target path comes back from the link, the shortcut file's own icon is used.
    icon_ = GetFileIconHandle(link.Path.empty() ? shortcut_ : link.Path);
    CreateButtons();
    // Placing comes before showing, so the window first appears where it belongs.
    PlaceInCorner(stackIndex);
    // SW_SHOWNOACTIVATE leaves the focus with whatever the user was doing.
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    SetTimer(Handle(), kCloseTimer, kShownMs, nullptr);
    PlayClickSound({true, soundFile});
    return true;
}

LRESULT TInfoForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // When the strip handles a message, its result is returned and the cases below are skipped.
    if (std::optional<LRESULT> handled = strip_.OnMessage(Handle(), message, lParam))
        return *handled;
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_LBUTTONDOWN:
            OnButtonDown(PointOf(lParam));
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_ADDBTNB) AddBtnbClick();
            if (LOWORD(wParam) == IDC_DELADDBTNB) DelAddBtnbClick();
            return 0;
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSTATIC:
            // The buttons get a white background whatever the look.
            return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
        case WM_TIMER:
        // Only one timer is set, so any tick is the fifteen-second close.
        case WM_CLOSE:
            CloseImageClick();
            return 0;
    }
    return DefaultHandler(message, wParam, lParam);
}

// Push buttons that say what they do, beside the target's icon.
void TInfoForm::CreateButtons() {
    const struct {
        UINT id;
        const wchar_t* caption;
        int top;
    } buttons[] = {
        {IDC_ADDBTNB, L"添加到快速启动 →", kLineTop + kLineHeight + 2},
        {IDC_DELADDBTNB, L"删除原快捷方式并添加 →", kLineTop + kLineHeight + kButtonHeight + 4}};
    for (const auto& button : buttons) {
        HWND control = CreateWindowExW(
            0, L"BUTTON", button.caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
            dpi_.Scale(kButtonLeft), dpi_.Scale(button.top),
            dpi_.Scale(kWidth - kButtonLeft - kMargin), dpi_.Scale(kButtonHeight), Handle(),
            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(button.id)), GetModuleHandleW(nullptr),
            nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), FALSE);
    }
}

// The bottom-right corner of the work area; each earlier notification still
// open pushes this one a place up, wrapping round when the column is full.
void TInfoForm::PlaceInCorner(int stackIndex) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    int width = dpi_.Scale(kWidth);
    int height = dpi_.Scale(kHeight);
    int step = height + dpi_.Scale(kMargin);
    // If the work area is 1040 high at 96 DPI, step is 88, which gives 11 places; stackIndex 11
    // wraps back to the bottom place. The max of 1 keeps the modulo off zero when the area is
    // shorter than one step.
    int places = std::max(1, static_cast<int>((work.bottom - work.top) / step));
    int top = work.bottom - step * (stackIndex % places + 1);
    SetWindowPos(Handle(), HWND_TOPMOST, work.right - width - dpi_.Scale(kMargin), top, width,
                 height, SWP_NOACTIVATE);
}

void TInfoForm::OnPaint() {
    BufferedPaint paint(Handle());
    HDC dc = paint.Dc();
    RECT client;
    GetClientRect(Handle(), &client);
    strip_.Paint(dc, client, L"Wq-Lunquo");
    // The body starts under the strip and stops 1 px short of the left, right and bottom edges.
    RECT body{1, strip_.Height(), client.right - 1, client.bottom - 1};
    SetDCBrushColor(dc, ColorOf(CurrentLook().popUp));
    FillRect(dc, &body, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));

    HGDIOBJ oldFont = SelectObject(dc, font_.Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorOf(CurrentLook().popUpText));
    RECT line{dpi_.Scale(kMargin), dpi_.Scale(kLineTop), client.right - dpi_.Scale(kMargin),
              dpi_.Scale(kLineTop + kLineHeight)};
    std::wstring text = L"桌面创建→  " + fileName_;
    DrawTextW(dc, text.c_str(), -1, &line,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    // With no icon handle, the icon's place stays blank.
    if (icon_) {
        int size = dpi_.Scale(kIconSize);
        DrawIconEx(dc, dpi_.Scale(kMargin + 2), dpi_.Scale(kLineTop + kLineHeight + 2), icon_.get(),
                   size, size, 0, nullptr, DI_NORMAL);
    }
}

// The header and the first line drag the window.
void TInfoForm::OnButtonDown(POINT point) {
    // The close box is checked before dragging; clicks below the first line do nothing here.
    if (strip_.OverClose(point))
        CloseImageClick();
    else if (point.y < dpi_.Scale(kLineTop + kLineHeight))
        CaptionStrip::Drag(Handle(), kDragAlpha);
}

void TInfoForm::AddBtnbClick() {
    // The handler runs before Destroy, while shortcut_ is still alive.
    onAdd_(shortcut_);
    CloseImageClick();
}

// The file goes even when the shortcut gave nothing to add.
void TInfoForm::DelAddBtnbClick() {
    onAdd_(shortcut_);
    // Whether or not the delete succeeds, the window closes.
    DeleteFileW(shortcut_.c_str());
    CloseImageClick();
}

void TInfoForm::CloseImageClick() {
    // The timer is stopped before Destroy, so it cannot fire into the closing window.
    KillTimer(Handle(), kCloseTimer);
    Destroy();
}

}  // namespace wq::ui
