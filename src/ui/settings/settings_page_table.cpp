/*
 * Maps a page index to the class of that page. Indices 0 to 4 follow the order of the page buttons
 * and of the IDD_SETTINGS_* templates.
 */
#include "ui/settings/settings_page_table.h"

#include "ui/settings/buoy_settings_page.h"
#include "ui/settings/diy_settings_page.h"
#include "ui/settings/self_settings_page.h"
#include "ui/settings/skin_settings_page.h"
#include "ui/settings/zr_settings_page.h"

namespace wq::ui {

std::unique_ptr<SettingsPage> MakeSettingsPage(int index, SettingsContext& context) {
    switch (index) {
        case 0:
            return std::make_unique<SelfSettingsPage>(context, index);
        case 1:
            return std::make_unique<ZrSettingsPage>(context, index);
        case 2:
            return std::make_unique<BuoySettingsPage>(context, index);
        case 3:
            return std::make_unique<SkinSettingsPage>(context, index);
        case 4:
            return std::make_unique<DiySettingsPage>(context, index);
    }
    // Any index outside 0 to kSettingsPageCount - 1 yields null, so callers must stay within that
    // range.
    return nullptr;
}

}  // namespace wq::ui
