// Controls and the pop-up menu of the run-record page (page 2), shared by its
// resource script, its code and the end-to-end tests.
#pragma once

// IDC_ADD_PAGE_CONTROLS + 100 * 2
#define IDC_RUN_TXT_LIST 3300
#define IDC_MEMO 3301
#define IDR_RUN_TXT_POP 3302
#define IDM_DELETE3 3303
#define IDM_CLEAR2 3304
#define IDM_REFESH1 3305
