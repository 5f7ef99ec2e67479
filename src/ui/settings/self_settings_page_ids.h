// Controls of the settings page 基本设置 (page 0).
#pragma once

#define IDC_CHECK_FORM_XY 5101
#define IDC_CHECK_AUTO_RUN 5102
#define IDC_CHECK_SELF_WH 5103
#define IDC_CHECK_BAR_W 5104
#define IDC_CHECK_PINYIN 5105
#define IDC_HOTKEY_LIST 5110
#define IDC_PHOTKEY 5111
#define IDC_BUTTON_SET_HOTKEY 5112

// Button_SetHotkey's hints in its two modes.
#define IDS_HOTKEY_SET_HINT 5190
#define IDS_HOTKEY_DELETE_HINT 5191
