// Controls of the recycle-bin page (page 7): IDC_ADD_PAGE_CONTROLS + 700 on.
#pragma once

#define IDC_RE_LIST 3800
#define IDC_DEL_RC_BTN 3801
#define IDC_CLEAR_RC_BTN 3802
#define IDC_RE_BAT_LIST 3803
#define IDC_RE_LIST_LIST 3804
#define IDC_SRC_BTN 3805
#define IDC_CHECK_RC_BTN 3806
// The rows' pop-up menu; its entries carry the ids of the buttons of the same captions.
#define IDM_RE_LIST_POP 3810
