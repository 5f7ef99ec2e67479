// Controls of the settings page 个性扩充 (page 4).
#pragma once

#define IDC_EDIT_CAPTION_DIY 5501
#define IDC_BUTTON_SET_CDIY 5502
#define IDC_EDIT_BARMSC 5503
#define IDC_BUTTON_SBAR_MSC 5504
#define IDC_CHECK_BAR_MUSIC 5505
#define IDC_EDIT_LISTMSC 5506
#define IDC_BUTTON_SLIST_MSC 5507
#define IDC_CHECK_LIST_MUSIC 5508
