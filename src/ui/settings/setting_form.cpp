#include "ui/settings/setting_form.h"

#include <commctrl.h>
#include <windowsx.h>

#include <stdexcept>

#include "ui/modal_loop.h"
#include "ui/settings/setting_form_ids.h"
#include "ui/ui_metrics.h"

namespace wq::ui {
namespace {

// Sizes at 96 DPI: the window, its caption strip and the column of page buttons.
constexpr SIZE kFormSize{568, 315};
constexpr int kStripHeight = 20;
constexpr int kCloseLeft = kFormSize.cx - 19;
constexpr int kButtonsWidth = 96;

}  // namespace

TSettingForm::TSettingForm(AppContext& app, SettingsMainLink& main)
    : Window(app.Errors), context_{app, main, *this}, strip_(kStripHeight, kCloseLeft) {}

TSettingForm::~TSettingForm() {
    // The pages are children of the window: they go before it.
    for (auto& page : pages_) page.reset();
    buttons_.reset();
}

bool TSettingForm::Create(HWND owner) {
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_HOTKEY_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    Register({kClassName, nullptr, nullptr, nullptr});
    title_ = ResourceText(IDS_SETTINGS_TITLE);
    if (!CreateFrame(kClassName, title_.c_str(), WS_POPUP | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT,
                     owner))
        return false;
    dpi_ = DpiOf(Handle());
    strip_.SetDpi(dpi_);
    buttons_ =
        std::make_unique<PageButtons>(context_.app.Errors, [this](int page) { ShowPage(page); });
    if (!buttons_->Create(Handle())) return false;
    Layout();
    return true;
}

// Made at start, the pages cost it a tenth of a second or more, and most
// runs never open the dialog.
SettingsPage& TSettingForm::PageAt(int page) {
    std::unique_ptr<SettingsPage>& slot = pages_.at(static_cast<size_t>(page));
    if (!slot) {
        std::unique_ptr<SettingsPage> made = MakeSettingsPage(page, context_);
        if (!made->Create(Handle())) throw std::runtime_error("Unable to create a settings page");
        PlacePage(*made);
        slot = std::move(made);
    }
    return *slot;
}

LRESULT TSettingForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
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
            // Esc, as the dialog keyboard handling reports it.
            if (LOWORD(wParam) == IDCANCEL) Close();
            return 0;
        case WM_DPICHANGED:
            OnDpiChanged();
            return 0;
        case WM_ACTIVATE:
            OnActivate(LOWORD(wParam) != WA_INACTIVE);
            return 0;
        case WM_CLOSE:
            Close();
            return 0;
    }
    return DefaultHandler(message, wParam, lParam);
}

void TSettingForm::ShowModal() {
    if (IsWindowVisible(Handle())) return;
    FormShow();
    lastFocus_ = buttons_->ButtonOf(active_);
    RunModal(Handle(), lastFocus_,
             [this](MSG& message) { return TranslateDialogMessage(message); });
}

void TSettingForm::Close() {
    HideModal(Handle());
}

bool TSettingForm::TranslateDialogMessage(MSG& message) {
    if (!IsWindowVisible(Handle())) return false;
    if (message.hwnd != Handle() && !IsChild(Handle(), message.hwnd)) return false;
    return IsDialogMessageW(Handle(), &message);
}

void TSettingForm::FormShow() {
    CenterOnWorkArea(Handle());
    ShowPage(active_);
}

// The chosen page fills itself, also when it was shown already.
void TSettingForm::ShowPage(int page) {
    active_ = page;
    buttons_->ShowChosen(page);
    SettingsPage& shown = Active();
    for (auto& each : pages_)
        if (each) ShowWindow(each->Handle(), each.get() == &shown ? SW_SHOW : SW_HIDE);
    shown.Fill();
}

// The column and the pages below the caption strip, inside the one-pixel frame.
void TSettingForm::Layout() {
    SetWindowPos(Handle(), nullptr, 0, 0, dpi_.Scale(kFormSize.cx), dpi_.Scale(kFormSize.cy),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client;
    GetClientRect(Handle(), &client);
    int border = std::max(1, dpi_.Scale(1));
    int top = strip_.Height();
    int split = border + dpi_.Scale(kButtonsWidth);
    int height = client.bottom - border - top;
    SetWindowPos(buttons_->Handle(), nullptr, border, top, split - border, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    for (auto& page : pages_)
        if (page) PlacePage(*page);
    InvalidateRect(Handle(), nullptr, FALSE);
}

// Right of the page buttons, below the caption strip, inside the frame.
void TSettingForm::PlacePage(SettingsPage& page) {
    RECT client;
    GetClientRect(Handle(), &client);
    int border = std::max(1, dpi_.Scale(1));
    int top = strip_.Height();
    int split = border + dpi_.Scale(kButtonsWidth);
    SetWindowPos(page.Handle(), nullptr, split, top, client.right - border - split,
                 client.bottom - border - top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TSettingForm::OnPaint() {
    BufferedPaint paint(Handle());
    RECT client;
    GetClientRect(Handle(), &client);
    strip_.Paint(paint.Dc(), client, title_);
}

void TSettingForm::OnButtonDown(POINT point) {
    if (strip_.OverClose(point))
        Close();
    else if (strip_.InStrip(point))
        CaptionStrip::Drag(Handle(), std::nullopt);
}

// The keyboard stays where it was when another window was active meanwhile.
void TSettingForm::OnActivate(bool active) {
    HWND focus = GetFocus();
    if (!active && focus && IsChild(Handle(), focus)) lastFocus_ = focus;
    if (active && lastFocus_ && IsChild(Handle(), lastFocus_)) SetFocus(lastFocus_);
}

void TSettingForm::OnDpiChanged() {
    dpi_ = DpiOf(Handle());
    strip_.SetDpi(dpi_);
    Layout();
}

}  // namespace wq::ui
