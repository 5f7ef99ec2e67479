// Controls of the batch-move page (page 4): IDC_ADD_PAGE_CONTROLS + 400 on.
#pragma once

#define IDC_SHIFTS 3500
#define IDC_SELECT_ALL 3501
#define IDC_SELECT_NONE 3502
#define IDC_MSHIFT_LIST 3503
#define IDC_SSHIFT_LIST 3504
#define IDC_OK_SHIFT 3505
