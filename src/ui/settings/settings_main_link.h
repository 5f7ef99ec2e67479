// What the settings dialog changes in the running main window beyond the
// process-wide copies of the options, which the main window reads when it
// needs them.
#pragma once

#include <windows.h>

#include <string>

namespace wq::ui {

class SettingsMainLink {
  public:
    virtual ~SettingsMainLink() = default;

    // The window the global hotkeys are registered for.
    virtual HWND MainWindow() const = 0;

    // Check_BarW: the side bar sizes itself to its contents, or keeps the
    // width it has until the user drags it.
    virtual void SetSideBarAutoWidth(bool autoWidth) = 0;
    // The caption becomes the application title followed by the suffix.
    virtual void SetCaptionSuffix(const std::wstring& suffix) = 0;
    // Web items start in, and show the icon of, the browser now in the
    // options' BrowserPath.
    virtual void BrowserPathChanged() = 0;
    // Asks the desktop monitor to watch both desktops (StartDesktopMonitoring).
    virtual void WatchDesktops() = 0;

    // ASKMSGByte: a Yes/No/Cancel question; IDYES (6), IDNO (7), IDCANCEL
    // (2), or 4 when another question is still open.
    virtual int ASKMSGByte(const std::wstring& text, HWND control) = 0;
};

}  // namespace wq::ui
