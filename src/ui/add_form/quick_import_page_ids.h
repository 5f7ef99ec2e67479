// Controls of the quick-import page (page 8), shared by its resource script,
// its code and the end-to-end tests.
#pragma once

// IDC_ADD_PAGE_CONTROLS + 100 * 8
#define IDC_BUTTON_FAVORITES 3900
#define IDC_BUTTON_PROGRAM 3901
#define IDC_BUTTON_SYS_FOLDER 3902
#define IDC_BUTTON_DESK 3903
#define IDC_BUTTON_SYS_EXE 3904
