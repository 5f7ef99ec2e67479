// The settings page 皮肤: one of the sixteen skins, previewed by its picture
// and applied to the main window.
#pragma once

#include <string>

#include "ui/settings/settings_page.h"

namespace wq::ui {

class SkinSettingsPage final : public SettingsPage {
  public:
    SkinSettingsPage(SettingsContext& context, int index) : SettingsPage(context, index) {}
    ~SkinSettingsPage() override;

    void Fill() override;

  private:
    void OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void PlacePreview();
    void SkinListChange();
    void Button_SETSKINClick();
    std::wstring ChosenSkin() const;
    // A missing or unreadable picture leaves the preview as it was.
    void ShowPreview(const std::wstring& name);

    HBITMAP preview_ = nullptr;
};

}  // namespace wq::ui
