// One icon in the notification area, reporting the mouse to a window.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <string>

namespace wq {

class TrayIcon {
  public:
    // Mouse messages on the icon reach `window` as `callbackMessage` with the
    // mouse message in lParam.
    TrayIcon(HWND window, UINT callbackMessage, HICON icon, std::wstring tip);
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // Adds the icon again; after Explorer restarts its task bar, the icons are gone.
    void Restore();
    // The message Explorer broadcasts when its task bar is (re)created.
    static UINT TaskbarCreatedMessage();

  private:
    NOTIFYICONDATAW Data() const;

    HWND window_;
    UINT callbackMessage_;
    HICON icon_;
    std::wstring tip_;
};

}  // namespace wq
