// Controls of the single-add page (page 6), shared by its resource script,
// its code and the end-to-end tests.
#pragma once

// IDC_ADD_PAGE_CONTROLS + 100 * 6
#define IDC_PEDIT_PATH 3700
#define IDC_PEDIT_PATH_BUTTON 3701
#define IDC_EDIT_ITEMNAME 3702
#define IDC_EDIT_ARG 3703
#define IDC_SEL_ITEM 3704
#define IDC_ADDS_BTN 3705
#define IDC_CLEARS_BTN 3706
