// The settings dialog, class "TSettingForm": one borderless window created
// once at start-up, with a caption strip and a close picture, a column of
// page buttons on the left and five pages, each made when first shown. Every control acts at once;
// there is no OK or Cancel. Shown modally and centred on the desktop, it opens on the page last
// chosen, which fills itself.
#pragma once

#include <array>
#include <memory>

#include "ui/caption_strip.h"
#include "ui/settings/page_buttons.h"
#include "ui/settings/settings_page_table.h"
#include "ui/ui_metrics.h"
#include "ui/window.h"

namespace wq::ui {

class TSettingForm final : public Window {
  public:
    static constexpr wchar_t kClassName[] = L"TSettingForm";

    TSettingForm(AppContext& app, SettingsMainLink& main);
    ~TSettingForm() override;

    // Hidden, owned by the main window, without its pages.
    bool Create(HWND owner);
    // Returns when the dialog is closed; the owner takes no input meanwhile.
    void ShowModal();
    // Hides the dialog; every change was stored when it was made.
    void Close();
    // Keyboard navigation of the dialog, for the message loop.
    bool TranslateDialogMessage(MSG& message);

  private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void FormShow();
    void ShowPage(int page);
    void Layout();
    void PlacePage(SettingsPage& page);
    void OnPaint();
    void OnButtonDown(POINT point);
    void OnDpiChanged();
    void OnActivate(bool active);
    SettingsPage& PageAt(int page);
    SettingsPage& Active() { return PageAt(active_); }

    SettingsContext context_;
    std::unique_ptr<PageButtons> buttons_;
    std::array<std::unique_ptr<SettingsPage>, kSettingsPageCount> pages_;
    int active_ = 0;
    HWND lastFocus_ = nullptr;  // given back when the dialog is active again
    std::wstring title_;
    Dpi dpi_;
    CaptionStrip strip_;
};

}  // namespace wq::ui
