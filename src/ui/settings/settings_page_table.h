// The pages of the settings dialog, one class each, in the order of their
// buttons: the only place that knows them all.
#pragma once

#include <memory>

#include "ui/settings/settings_page.h"

namespace wq::ui {

inline constexpr int kSettingsPageCount = 5;

std::unique_ptr<SettingsPage> MakeSettingsPage(int index, SettingsContext& context);

}  // namespace wq::ui
