#include "modules/buoy/buoy_form.h"

#include <windowsx.h>

#include <cstdlib>

#include "modules/buoy_exports.h"
#include "modules/host_exports.h"
#include "platform/error_report.h"
#include "platform/module_function.h"

namespace wq::buoy {

namespace {

constexpr SIZE kSizeWithoutPicture{64, 64};
constexpr int kDefaultMargin = 100;

HINSTANCE ThisModule() {
    HMODULE self = nullptr;
    GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<const wchar_t*>(&ThisModule), &self);
    return self;
}

// Host exports take no arguments here. A host without the export is skipped.
// Callers make this their last step: the host may free the buoy meanwhile.
void CallHost(const char* name) {
    if (auto function = FindHostFunction<void(__stdcall*)()>(name)) function();
}

// Near the top right corner of the primary monitor's work area.
POINT DefaultPosition(SIZE size) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return {work.right - size.cx - kDefaultMargin, work.top + kDefaultMargin};
}

// A saved position that no monitor shows any more is not used.
POINT StartPosition(const std::optional<POINT>& saved, SIZE size) {
    if (saved) {
        RECT rect{saved->x, saved->y, saved->x + size.cx, saved->y + size.cy};
        if (MonitorFromRect(&rect, MONITOR_DEFAULTTONULL)) return *saved;
    }
    return DefaultPosition(size);
}

}  // namespace

bool BuoyForm::RegisterWindowClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = ThisModule();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_HAND);
    windowClass.lpszClassName = kBuoyWindowClass;
    return RegisterClassExW(&windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

std::unique_ptr<BuoyForm> BuoyForm::Create(const BuoySettings& settings) {
    if (!RegisterWindowClass()) return nullptr;
    std::unique_ptr<BuoyForm> form(
        new BuoyForm(PremultipliedBitmap::Load(settings.picture), settings.opacity));
    SIZE size = form->picture_ ? form->picture_->Size() : kSizeWithoutPicture;
    POINT at = StartPosition(settings.position, size);
    DWORD exStyle = WS_EX_LAYERED | WS_EX_TOOLWINDOW | (settings.stayOnTop ? WS_EX_TOPMOST : 0);
    if (!CreateWindowExW(exStyle, kBuoyWindowClass, L"Wq-Lunquo", WS_POPUP, at.x, at.y, size.cx,
                         size.cy, nullptr, nullptr, ThisModule(), form.get()))
        return nullptr;
    form->Redraw();
    form->Show();
    return form;
}

BuoyForm::~BuoyForm() {
    if (hwnd_) DestroyWindow(hwnd_);
}

void BuoyForm::Show() {
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
}

void BuoyForm::ShowPicture(PremultipliedBitmap picture) {
    picture_ = std::move(picture);
    Redraw();
}

void BuoyForm::SetOpacity(BYTE opacity) {
    opacity_ = opacity;
    Redraw();
}

// The object is bound to its window from WM_NCCREATE to WM_NCDESTROY.
LRESULT CALLBACK BuoyForm::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* created = static_cast<BuoyForm*>(create->lpCreateParams);
        created->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* form = reinterpret_cast<BuoyForm*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!form) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        form->hwnd_ = nullptr;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // Nothing may unwind into the system's code.
    try {
        return form->HandleMessage(message, wParam, lParam);
    } catch (...) {
        MessageBoxErrorReport(L"Error").Show(DescribeCurrentException());
        return 0;
    }
}

// The handlers that call the host return straight away: the host may free
// this object before the call returns.
LRESULT BuoyForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_LBUTTONDOWN:
            OnLeftButtonDown(ScreenPoint(lParam));
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(ScreenPoint(lParam));
            return 0;
        case WM_LBUTTONUP:
            OnLeftButtonUp();
            return 0;
        case WM_CAPTURECHANGED:
            drag_.reset();
            return 0;
        case WM_RBUTTONUP:
            OnRightButtonUp();
            return 0;
        case kWakeMessage:
            OnWake(lParam);
            return 0;
        case WM_DESTROY:
            OnDestroy();
            return 0;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void BuoyForm::OnLeftButtonDown(POINT screen) {
    drag_ = Drag{screen, Origin()};
    SetCapture(hwnd_);
}

void BuoyForm::OnMouseMove(POINT screen) {
    if (!drag_) return;
    int dx = screen.x - drag_->pressedAt.x;
    int dy = screen.y - drag_->pressedAt.y;
    // Small wobbles of a click are no drag.
    if (!drag_->moved && std::abs(dx) < GetSystemMetrics(SM_CXDRAG) &&
        std::abs(dy) < GetSystemMetrics(SM_CYDRAG))
        return;
    drag_->moved = true;
    SetWindowPos(hwnd_, nullptr, drag_->windowOrigin.x + dx, drag_->windowOrigin.y + dy, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void BuoyForm::OnLeftButtonUp() {
    if (!drag_) return;
    bool moved = drag_->moved;
    drag_.reset();  // before ReleaseCapture, whose WM_CAPTURECHANGED ends drags too
    ReleaseCapture();
    if (moved) {
        SaveBuoyPositionIfRemembered(Origin());
        return;
    }
    CallHost(host::kFormHideShow);
}

void BuoyForm::OnRightButtonUp() {
    CallHost(host::kSetTrayMenu);
}

void BuoyForm::OnWake(LPARAM reason) {
    if (reason == kWakeLParam) CallHost(host::kZrMainShow);
}

void BuoyForm::OnDestroy() {
    SaveBuoyPositionIfRemembered(Origin());
}

POINT BuoyForm::ScreenPoint(LPARAM clientPoint) const {
    POINT point{GET_X_LPARAM(clientPoint), GET_Y_LPARAM(clientPoint)};
    ClientToScreen(hwnd_, &point);
    return point;
}

POINT BuoyForm::Origin() const {
    RECT rect{};
    GetWindowRect(hwnd_, &rect);
    return {rect.left, rect.top};
}

// Hands the picture with its per-pixel alpha and the window's opacity to the
// system, which also sizes the window to the picture.
void BuoyForm::Redraw() {
    if (!picture_) return;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(memory, picture_->Handle());
    SIZE size = picture_->Size();
    POINT source{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, opacity_, AC_SRC_ALPHA};
    UpdateLayeredWindow(hwnd_, screen, nullptr, &size, memory, &source, 0, &blend, ULW_ALPHA);
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

}  // namespace wq::buoy
