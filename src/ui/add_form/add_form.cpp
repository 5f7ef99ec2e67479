/*
 * The dialog keeps up to ten pages in a fixed array, builds each one the first time it is needed,
 * and routes showing, sizing, painting and closing through the page that `active_` names. Each
 * show runs FormShow, which hides the other pages, prepares the shown one, sets the caption, sizes
 * the window and places it the first time. After that, ShowModal runs a modal loop filtered by
 * TranslateDialogMessage, while ShowModeless only shows the window and moves focus into it. The
 * caption strip sees every message first. Its scale and close position follow each resize.
 */
#include "ui/add_form/add_form.h"

#include <windowsx.h>

#include <stdexcept>

#include "ui/add_form/add_form_page_table.h"
#include "ui/modal_loop.h"
#include "ui/ui_metrics.h"

namespace wq::ui {
namespace {

// Where the dialog goes the first time it is shown, at 96 DPI.
constexpr POINT kFirstPlace{213, 162};
// Opacity while the window is dragged.
constexpr BYTE kDragAlpha = 200;

}  // namespace

TAddForm::TAddForm(AppContext& app, MainFormLink& main)
    : Window(app.Errors), context_{app, main, *this} {}

// Resetting the slots in the body destroys every page before any member or the base Window is torn
// down.
TAddForm::~TAddForm() {
    // The pages are children of the window: they go before it.
    for (auto& page : pages_) page.reset();
}

bool TAddForm::Create(HWND owner) {
    Register({kClassName, nullptr, nullptr, nullptr});
    // WS_EX_CONTROLPARENT lets dialog navigation step from the frame into the pages' controls.
    if (!CreateFrame(kClassName, L"", WS_POPUP | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, owner))
        return false;
    dpi_ = DpiOf(Handle());
    strip_.SetDpi(dpi_);
    return true;
}

// Made at start, the ten pages cost it a fifth of a second, and most runs
// never open most of them.
AddFormPage& TAddForm::PageAt(AddPage page) {
    // at() throws std::out_of_range for an AddPage value not below kPageCount.
    std::unique_ptr<AddFormPage>& slot = pages_.at(static_cast<size_t>(page));
    if (!slot) {
        std::unique_ptr<AddFormPage> made = MakeAddFormPage(page, context_);
        // On failure the exception leaves the slot empty (`made` is destroyed), so a later call
        // tries to build the page again.
        if (!made->Create(Handle()))
            throw std::runtime_error("Unable to create a page of the add dialog");
        slot = std::move(made);
    }
    return *slot;
}

LRESULT TAddForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // When the strip returns a value, it has consumed the message and nothing below runs.
    if (std::optional<LRESULT> handled = strip_.OnMessage(Handle(), message, lParam))
        return *handled;
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            OnButtonDown(PointOf(lParam));
            return 0;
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
    FormShow();
    // Focus starts on the first tab stop of the active page. Active() builds that page first if it
    // does not exist yet.
    RunModal(Handle(), GetNextDlgTabItem(Active().Handle(), nullptr, FALSE),
             [this](MSG& message) { return TranslateDialogMessage(message); });
}

void TAddForm::ShowModeless() {
    FormShow();
    ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());
    SetFocus(GetNextDlgTabItem(Active().Handle(), nullptr, FALSE));
}

void TAddForm::Close() {
    // Pages hear of the close only when HideModal reports the window hidden. Slots never filled
    // are skipped.
    if (!HideModal(Handle())) return;
    for (auto& page : pages_)
        if (page) page->DialogClosed();
}

bool TAddForm::TranslateDialogMessage(MSG& message) {
    // Only messages for the visible active page or its descendants go to IsDialogMessageW. Its Esc
    // becomes IDCANCEL, which AddFormPage::OnCommand turns into Close.
    if (!IsWindowVisible(Handle())) return false;
    HWND page = Active().Handle();
    if (message.hwnd != page && !IsChild(page, message.hwnd)) return false;
    return IsDialogMessageW(page, &message);
}

void TAddForm::RefreshCaption() {
    caption_ = Active().Caption();
    SetWindowTextW(Handle(), caption_.c_str());
    // Only the header band is repainted: the active page's scaled width by the strip's height.
    RECT header{0, 0, dpi_.Scale(PageInfo(active_).width), strip_.Height()};
    InvalidateRect(Handle(), &header, FALSE);
}

// On every show: only the shown page prepares itself.
void TAddForm::FormShow() {
    AddFormPage& shown = Active();
    for (auto& page : pages_)
        if (page) ShowWindow(page->Handle(), page.get() == &shown ? SW_SHOW : SW_HIDE);
    // Prepare runs before RefreshCaption, so any caption that Prepare changes is the one painted.
    shown.Prepare();
    RefreshCaption();
    ApplyPageSize();
    PlaceFirstTime();
}

void TAddForm::PlaceFirstTime() {
    // `placed_` is set only here, so later shows keep the position the user dragged the window to.
    if (placed_) return;
    placed_ = true;
    SetWindowPos(Handle(), nullptr, dpi_.Scale(kFirstPlace.x), dpi_.Scale(kFirstPlace.y), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TAddForm::ApplyPageSize() {
    const AddPageInfo& info = PageInfo(active_);
    strip_.SetCloseLeft(info.closeLeft);
    // The window is resized before PageRect reads the client rectangle, so the page fills the new
    // size, not the old one.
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
    // At least one pixel, even where scaling rounds the frame down to zero.
    int border = std::max(1, dpi_.Scale(1));
    return {border, strip_.Height(), client.right - border, client.bottom - border};
}

void TAddForm::OnPaint() {
    BufferedPaint paint(Handle());
    RECT client;
    GetClientRect(Handle(), &client);
    strip_.Paint(paint.Dc(), client, caption_);
}

void TAddForm::OnButtonDown(POINT point) {
    // A press on the close mark closes the dialog; a press anywhere else starts a drag.
    if (strip_.OverClose(point))
        CloseImageClick();
    else
        HeaderPanelMouseDown();
}

// Any button drags the window by its caption, see-through while it moves.
void TAddForm::HeaderPanelMouseDown() {
    CaptionStrip::Drag(Handle(), kDragAlpha);
}

void TAddForm::CloseImageClick() {
    Close();
}

void TAddForm::OnDpiChanged() {
    // The scale is read again from the window, and ApplyPageSize then resizes from the page table
    // at that scale.
    dpi_ = DpiOf(Handle());
    strip_.SetDpi(dpi_);
    ApplyPageSize();
}

}  // namespace wq::ui
