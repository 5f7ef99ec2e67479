// The settings dialog's simple options, one row each: the control, its key
// (with its type and default) and the option's process-wide copy. The pages
// fill these controls and store their changes through this table.
#pragma once

#include <span>

#include "core/settings/settings_options.h"

namespace wq::ui {

std::span<const SettingsOption> SettingsOptions();
// The row of a control; null for a control with no row.
const SettingsOption* FindSettingsOption(int control);

}  // namespace wq::ui
