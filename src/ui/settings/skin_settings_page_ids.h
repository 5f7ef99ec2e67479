// Controls of the settings page 皮肤 (page 3).
#pragma once

#define IDC_SKIN_LIST 5401
#define IDC_BUTTON_SETSKIN 5402
#define IDC_SKIN_IMG 5403
