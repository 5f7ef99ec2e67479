// The settings page 基本设置: remembering the main window's place and size,
// autostart, the side bar's automatic width, pinyin in the item search, and
// the hotkey row, on which each of the three global hotkeys gets a
// combination or loses it.
#pragma once

#include <memory>

#include "platform/hotkeys.h"
#include "ui/settings/hotkey_pictures.h"
#include "ui/settings/settings_page.h"

namespace wq::ui {

class SelfSettingsPage final : public SettingsPage {
  public:
    SelfSettingsPage(SettingsContext& context, int index) : SettingsPage(context, index) {}

    void Fill() override;

  private:
    // Button_SetHotkey's modes, kept in its tag (the button's user data).
    enum class HotKeyButtonMode { Set = 0, Delete = 1 };

    void OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    void CheckBoxChanged(int control, bool checked) override;

    void Check_AutoRunClick(bool checked);

    // The hotkey row (self_settings_hotkeys.cpp).
    void PrepareHotKeyRow();
    void HotKeyListChange();
    void Button_SetHotkeyClick();
    void DeleteHotKey();
    void SetHotKey();
    HotKeyButtonMode ButtonMode() const;
    void SetButtonMode(HotKeyButtonMode mode);
    THotKeySlot& ChosenSlot();

    int chosenHotKey_ = -1;  // the entry of HotKeyList; -1: none chosen yet
    std::unique_ptr<HotKeyPictures> pictures_;
};

}  // namespace wq::ui
