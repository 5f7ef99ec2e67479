// The hotkey row of page 基本设置: HotKeyList chooses one of the three
// hotkeys, PHotkey (the system's hotkey control) takes a combination, and
// Button_SetHotkey registers and stores it, or, in its delete mode,
// unregisters and removes it.
#include "ui/settings/self_settings_page.h"

#include <commctrl.h>

#include "core/config/config_keys.h"
#include "core/hotkey/hotkey_field.h"
#include "ui/settings/self_settings_page_ids.h"

namespace wq::ui {
namespace {

// One row of HotKeyList; the list is filled in this array's order, and its selection index is used
// as the array index.
struct HotKeyEntry {
    const wchar_t* caption;
    const StringKey& key;
    const wchar_t* name;  // of the hotkey's atom, as registered at start-up
    // Member pointer naming this hotkey's slot inside the app's THotKeySlots.
    THotKeySlot THotKeySlots::*slot;
};

// Three entries; their order is the order of the captions in HotKeyList.
const HotKeyEntry kHotKeys[] = {
    {L"主窗口显示/隐藏", config::QSHOTKEY, kQsHotKeyName, &THotKeySlots::QSHOTKEY},
    {L"运行信息栏Lunquo", config::RUNHOTKEY, kRunHotKeyName, &THotKeySlots::RUNHOTKEY},
    {L"运行列表", config::RUNLIST, kRunListHotKeyName, &THotKeySlots::RUNLIST},
};

// PHotkey starts with Alt+A.
constexpr WORD kFirstCombination = MAKEWORD('A', HOTKEYF_ALT);
}  // namespace

void SelfSettingsPage::PrepareHotKeyRow() {
    for (const HotKeyEntry& entry : kHotKeys)
        SendDlgItemMessageW(Handle(), IDC_HOTKEY_LIST, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(entry.caption));
    // A key alone or with Shift alone becomes Alt + key.
    SendDlgItemMessageW(Handle(), IDC_PHOTKEY, HKM_SETRULES, HKCOMB_NONE | HKCOMB_S,
                        MAKELPARAM(HOTKEYF_ALT, 0));
    SendDlgItemMessageW(Handle(), IDC_PHOTKEY, HKM_SETHOTKEY, kFirstCombination, 0);
    // The pictures are drawn for the DPI the dialog has now and must exist before SetButtonMode
    // uses them.
    pictures_ = std::make_unique<HotKeyPictures>(DpiOf(Handle()));
    SendDlgItemMessageW(Handle(), IDC_BUTTON_SET_HOTKEY, BM_SETIMAGE, IMAGE_BITMAP,
                        reinterpret_cast<LPARAM>(pictures_->SetPicture()));
}

THotKeySlot& SelfSettingsPage::ChosenSlot() {
    // Requires chosenHotKey_ to be 0 or more; callers check it first.
    return context_.app.HotKeys.*kHotKeys[chosenHotKey_].slot;
}

void SelfSettingsPage::HotKeyListChange() {
    chosenHotKey_ =
        static_cast<int>(SendDlgItemMessageW(Handle(), IDC_HOTKEY_LIST, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL gives CB_ERR, -1, with nothing selected, so chosenHotKey_ keeps marking no
    // choice.
    if (chosenHotKey_ < 0) return;
    std::wstring stored = Read(Config(), kHotKeys[chosenHotKey_].key);
    WORD field = 0;
    // Stored text that does not parse leaves field at 0 and empties PHotkey, while the mode below
    // still follows whether text was stored.
    if (std::optional<HotKeyCombination> combination = ParseHotKeyText(stored))
        field = FieldValueOf(*combination);
    SendDlgItemMessageW(Handle(), IDC_PHOTKEY, HKM_SETHOTKEY, field, 0);
    // Stored text means a combination exists, so the button offers to delete it.
    SetButtonMode(stored.empty() ? HotKeyButtonMode::Set : HotKeyButtonMode::Delete);
}

void SelfSettingsPage::Button_SetHotkeyClick() {
    if (ButtonMode() == HotKeyButtonMode::Delete)
        DeleteHotKey();
    else
        SetHotKey();
}

void SelfSettingsPage::DeleteHotKey() {
    if (chosenHotKey_ < 0) return Fail(L"未选择需要删除的热键.");
    THotKeySlot& slot = ChosenSlot();
    // One that was never registered is passed over.
    UnregisterHotKeyById(context_.main.MainWindow(), slot.Id);
    // The slot goes back to its default, so its old Id is not unregistered again.
    slot = THotKeySlot{};
    SendDlgItemMessageW(Handle(), IDC_PHOTKEY, HKM_SETHOTKEY, 0, 0);
    Delete(Config(), kHotKeys[chosenHotKey_].key);
    SetButtonMode(HotKeyButtonMode::Set);
    Inform(L"已经删除热键.");
}

void SelfSettingsPage::SetHotKey() {
    if (chosenHotKey_ < 0) return Fail(L"未选择设置热键项目.");
    auto field =
        static_cast<uint16_t>(SendDlgItemMessageW(Handle(), IDC_PHOTKEY, HKM_GETHOTKEY, 0, 0));
    if (field == 0) return Fail(L"未按下热键键值.");
    std::wstring text = HotKeyText(CombinationOfField(field));
    if (text.empty()) return;  // modifiers without a key
    const HotKeyEntry& entry = kHotKeys[chosenHotKey_];
    // A failed registration leaves the config entry and the button mode as they were.
    if (!RegisterHotKeyByName(context_.main.MainWindow(), text, ChosenSlot(), entry.name))
        return Warn(L"这个热键已被其他程序占用, 请换一个组合键.");
    // The text is written only after registering succeeded.
    Write(Config(), entry.key, text);
    SetButtonMode(HotKeyButtonMode::Delete);
    Inform(L"热键设置完毕.");
}

SelfSettingsPage::HotKeyButtonMode SelfSettingsPage::ButtonMode() const {
    // A window's user data starts at 0, which reads as Set until SetButtonMode runs.
    return static_cast<HotKeyButtonMode>(
        GetWindowLongPtrW(Item(IDC_BUTTON_SET_HOTKEY), GWLP_USERDATA));
}

void SelfSettingsPage::SetButtonMode(HotKeyButtonMode mode) {
    SetWindowLongPtrW(Item(IDC_BUTTON_SET_HOTKEY), GWLP_USERDATA, static_cast<LONG_PTR>(mode));
    // The tag, the picture and the hint are changed together so that the three always match.
    bool set = mode == HotKeyButtonMode::Set;
    SendDlgItemMessageW(
        Handle(), IDC_BUTTON_SET_HOTKEY, BM_SETIMAGE, IMAGE_BITMAP,
        reinterpret_cast<LPARAM>(set ? pictures_->SetPicture() : pictures_->DeletePicture()));
    SetHint(IDC_BUTTON_SET_HOTKEY,
            ResourceText(set ? IDS_HOTKEY_SET_HINT : IDS_HOTKEY_DELETE_HINT));
}

}  // namespace wq::ui
