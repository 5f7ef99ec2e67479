/*
 * Adds and removes one notification-area icon. Every call builds its data from the stored fields
 * through Data, so adding and deleting name the same window and id, and Restore can add the icon
 * again after the taskbar is recreated.
 */
#include <windows.h>

#include <shellapi.h>

#include "platform/tray_icon.h"

namespace wq {
namespace {

// The shell identifies the icon by its window together with this id.
constexpr UINT kIconId = 1;

}  // namespace

TrayIcon::TrayIcon(HWND window, UINT callbackMessage, HICON icon, std::wstring tip)
    : window_(window), callbackMessage_(callbackMessage), icon_(icon), tip_(std::move(tip)) {
    Restore();
}

TrayIcon::~TrayIcon() {
    NOTIFYICONDATAW data = Data();
    Shell_NotifyIconW(NIM_DELETE, &data);
}

void TrayIcon::Restore() {
    NOTIFYICONDATAW data = Data();
    Shell_NotifyIconW(NIM_ADD, &data);
}

UINT TrayIcon::TaskbarCreatedMessage() {
    // Registered once per process; every process that registers this name gets the same message
    // value.
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

NOTIFYICONDATAW TrayIcon::Data() const {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = window_;
    data.uID = kIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = callbackMessage_;
    data.hIcon = icon_;
    // lstrcpynW cuts a long tip to the field's size and keeps the terminator.
    lstrcpynW(data.szTip, tip_.c_str(), static_cast<int>(std::size(data.szTip)));
    return data;
}

}  // namespace wq
