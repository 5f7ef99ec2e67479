// Controls of the item editing page (page 5), shared by its resource script,
// its code and the end-to-end tests.
#pragma once

// IDC_ADD_PAGE_CONTROLS + 100 * 5
#define IDC_ITEM_EDIT 3600
#define IDC_ITEM_EDIT_BUTTON 3601
#define IDC_EDIT_ITEM_ICON 3602
#define IDC_EDIT_ITEM_ICON_BUTTON 3603
#define IDC_EDIT_ITEM_NAME 3604
#define IDC_EDIT_ITEM_AGE 3605
#define IDC_SAVE_EDIT_BTN 3606
