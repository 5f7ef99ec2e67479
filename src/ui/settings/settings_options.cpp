/*
 * Holds the table of simple options that the settings pages fill from and store through, and finds
 * a row by its control. Each row names a control, a config key and, optionally, an accessor that
 * returns the matching field inside an OptionCopies. A row with an accessor can therefore reach
 * the running copy as well as the key, while a row without one has only its key. The page code
 * walks the whole table when filling and looks a row up by control id when a box is clicked or a
 * text is stored.
 */
#include "ui/settings/settings_options.h"

#include <algorithm>

#include "ui/settings/buoy_settings_page_ids.h"
#include "ui/settings/diy_settings_page_ids.h"
#include "ui/settings/self_settings_page_ids.h"
#include "ui/settings/zr_settings_page_ids.h"

namespace wq::ui {
namespace {

// Each accessor returns a reference into the OptionCopies it is given, so a row reaches its field
// in whichever copies the caller builds.
bool& RememberPosition(OptionCopies& c) {
    return c.RememberPosition;
}
bool& BarSizesToContents(OptionCopies& c) {
    return c.Options.barSizesToContents;
}
bool& HideAfterRun(OptionCopies& c) {
    return c.Options.HideAfterRun;
}
bool& RecycleOnDelete(OptionCopies& c) {
    return c.Options.RecycleOnDelete;
}
bool& SingleClickRun(OptionCopies& c) {
    return c.Options.SingleClickRun;
}
bool& HoverSelect(OptionCopies& c) {
    return c.Options.HoverSelect;
}
bool& BarSoundOn(OptionCopies& c) {
    return c.Options.BarSound.Enabled;
}
bool& ListSoundOn(OptionCopies& c) {
    return c.Options.ListSound.Enabled;
}
bool& PinyinSearch(OptionCopies& c) {
    return c.Options.pinyinSearch;
}
std::wstring& BrowserPath(OptionCopies& c) {
    return c.Options.BrowserPath;
}

// FindSettingsOption returns the first row whose control matches, so each control id may appear in
// only one row. Rows without a third member have only their config key.
const SettingsOption kOptions[] = {
    // 基本设置
    {IDC_CHECK_FORM_XY, config::BformXy, RememberPosition},
    {IDC_CHECK_SELF_WH, config::SelfWH},
    {IDC_CHECK_BAR_W, config::BBarWidth, BarSizesToContents},
    {IDC_CHECK_PINYIN, config::PinyinSearch, PinyinSearch},
    // 启动项目
    {IDC_CHECK_RUN_HIDE, config::HideForm, HideAfterRun},
    // Checked: delete without the recycle bin, which Restore = 0 says.
    {IDC_CHECK_RE, config::Restore, RecycleOnDelete, false},
    {IDC_CHECK_MONITORING, config::Monitoring},
    {IDC_CHECK_BCLICK_RUN, config::BClick, SingleClickRun},
    {IDC_CHECK_MOV_INFO, config::MMInfo, HoverSelect},
    {IDC_WEBRUNEDIT, config::RunWeb, BrowserPath},
    // 浮标
    {IDC_CHECK_BUOY_IM, config::BuoyStayOnTop},
    {IDC_CHECK_BUOY_XY, config::BuoyXY},
    // 个性扩充
    {IDC_EDIT_CAPTION_DIY, config::CaptionDiy},
    {IDC_CHECK_BAR_MUSIC, config::BBARWAV, BarSoundOn},
    {IDC_CHECK_LIST_MUSIC, config::BLISTWAV, ListSoundOn},
};

}  // namespace

std::span<const SettingsOption> SettingsOptions() {
    return kOptions;
}

// A linear scan over the table. A control with no row, such as a page-only button, gives null, and
// callers must check for it.
const SettingsOption* FindSettingsOption(int control) {
    auto found =
        std::find_if(std::begin(kOptions), std::end(kOptions),
                     [control](const SettingsOption& row) { return row.control == control; });
    return found == std::end(kOptions) ? nullptr : &*found;
}

}  // namespace wq::ui
