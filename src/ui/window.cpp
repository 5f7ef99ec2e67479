/*
 * Binds each C++ window object to its native window and routes that window's messages to the
 * object's virtual HandleMessage. CreateFrame passes `this` as the creation parameter. WindowProc
 * stores that pointer in the window's user data on WM_NCCREATE, reads it back for later messages,
 * and clears it on WM_NCDESTROY, after which Handle() returns null. Register must have run for a
 * class name before CreateFrame uses it, since every class registered here points at WindowProc.
 */
#include "ui/window.h"

namespace wq::ui {

Window::~Window() {
    if (hwnd_) {
        // Unbinding before DestroyWindow sends the destroy messages to DefWindowProcW, so a
        // derived handler never runs against an object that is being torn down.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

void Window::Destroy() {
    // hwnd_ is left alone here: WindowProc clears it when WM_NCDESTROY arrives, so a second call
    // does nothing.
    if (hwnd_) DestroyWindow(hwnd_);
}

FormBounds Window::RestoredBounds() const {
    RECT rect{};
    // For a minimised or maximised window, GetWindowRect gives the current rectangle, so the
    // placement's normal position is read instead.
    if (IsIconic(hwnd_) || IsZoomed(hwnd_)) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        GetWindowPlacement(hwnd_, &placement);
        rect = placement.rcNormalPosition;
        // The normal position is in work-area coordinates.
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        // Only windows without WS_EX_TOOLWINDOW get their normal position in work-area terms. For
        // example, with a 40-pixel taskbar along the top, rcWork.top minus rcMonitor.top is 40, so
        // the rectangle moves down 40.
        if (!(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) &&
            GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
            OffsetRect(&rect, monitor.rcWork.left - monitor.rcMonitor.left,
                       monitor.rcWork.top - monitor.rcMonitor.top);
        }
    } else {
        GetWindowRect(hwnd_, &rect);
    }
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

void Window::Register(const WindowClass& windowClass) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    // A class already registered under the name is kept as it is, with its own procedure and
    // icons.
    if (GetClassInfoExW(instance, windowClass.name, &info)) return;
    info = WNDCLASSEXW{};
    info.cbSize = sizeof(info);
    info.style = CS_DBLCLKS;
    info.lpfnWndProc = WindowProc;
    info.hInstance = instance;
    info.hIcon = windowClass.icon;
    info.hIconSm = windowClass.smallIcon;
    info.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    info.hbrBackground = windowClass.background;
    info.lpszClassName = windowClass.name;
    RegisterClassExW(&info);
}

bool Window::CreateFrame(const wchar_t* className, const wchar_t* title, DWORD style, DWORD exStyle,
                         HWND owner) {
    // The returned handle is not needed: hwnd_ is set in WindowProc on WM_NCCREATE and cleared
    // again on WM_NCDESTROY if creation fails later, so it reports the outcome.
    CreateWindowExW(exStyle, className, title, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, owner, nullptr, GetModuleHandleW(nullptr), this);
    return hwnd_ != nullptr;
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultHandler(message, wParam, lParam);
}

LRESULT Window::DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Window::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* self;
    // WM_NCCREATE is where the object pointer from CreateFrame first arrives; storing it lets
    // every later message find the object.
    if (message == WM_NCCREATE) {
        self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    // Messages before WM_NCCREATE, and after the object let go of its window.
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);

    LRESULT result = 0;
    // If the handler throws, the error goes to the report and the message answers 0.
    RunReportingErrors(self->errors_,
                       [&] { result = self->HandleMessage(message, wParam, lParam); });
    // The unbinding comes after the handler, so a derived WM_NCDESTROY handler still sees its
    // Handle().
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
    }
    return result;
}

std::wstring TextOf(HWND window) {
    // The extra character leaves room for the terminator. The string is then cut to the count
    // actually copied, so empty text gives an empty string.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void AnswerSentMessages() {
    MSG message;
    // PM_QS_SENDMESSAGE with PM_NOREMOVE dispatches pending sent messages and leaves every posted
    // message in the queue.
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

}  // namespace wq::ui
