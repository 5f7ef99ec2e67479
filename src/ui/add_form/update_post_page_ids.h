// Controls of the version-check page (page 9), shared by its resource script,
// its code and the end-to-end tests.
#pragma once

// IDC_ADD_PAGE_CONTROLS + 100 * 9
#define IDC_EDIT_SHOW_V 4000
#define IDC_EDIT_NEW_V 4001
#define IDC_BUTTON_OPEN_NEW 4002
#define IDC_LABEL_SHOW_V 4003
#define IDC_LABEL_NEW_V 4004
