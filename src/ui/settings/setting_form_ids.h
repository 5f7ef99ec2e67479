// Identifiers of the settings dialog's frame, shared by its resource scripts,
// its code and the end-to-end tests. Each page's own controls are numbered in
// a range of its own, in its own ids header.
#pragma once

// The page templates, by page index (settings_page_table.h).
#define IDD_SETTINGS_PAGE_FIRST 5000
#define IDD_SETTINGS_SELF 5000
#define IDD_SETTINGS_ZR 5001
#define IDD_SETTINGS_BUOY 5002
#define IDD_SETTINGS_SKIN 5003
#define IDD_SETTINGS_DIY 5004
// The column of page buttons on the left.
#define IDD_SETTINGS_BUTTONS 5005

// The pages as child windows of the dialog: IDC_SETTINGS_PAGE_FIRST + page index.
#define IDC_SETTINGS_PAGE_FIRST 5010
#define IDC_SETTINGS_BUTTONS 5020
// The page buttons in the column: IDC_SETTING_SELF + page index.
#define IDC_SETTING_SELF 5021
#define IDC_SETTING_ZR 5022
#define IDC_SETTING_BUOY 5023
#define IDC_SETTING_SKIN 5024
#define IDC_SETTING_DIY 5025

#define IDS_SETTINGS_TITLE 5030

// Page n numbers its controls from IDC_SETTINGS_PAGE_CONTROLS + 100 * n; a
// control's hint, when it has one, is the string of the same number.
#define IDC_SETTINGS_PAGE_CONTROLS 5100
