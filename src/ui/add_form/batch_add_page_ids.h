// Controls and menu of the batch-add page (page 1), shared by its resource
// script, its code and the end-to-end tests.
#pragma once

// IDC_ADD_PAGE_CONTROLS + 100 * 1
#define IDC_SECLIST_ 3200
#define IDC_VALLIST 3201
#define IDC_LAB_PATHTEXT 3202
#define IDC_EDIT_LNKPATH 3203
#define IDC_EDIT_LNKPATH_BUTTON 3204
#define IDC_EDIT_LNKNAME 3205
#define IDC_EDIT_LNKARG 3206
#define IDC_BUTTON_ADDLNK 3207
#define IDC_FILES 3208
#define IDC_ADDFILES 3209
#define IDC_DELALL 3210

// The pending rows' pop-up menu FilesPop and its entries.
#define IDR_FILES_POP 3290
#define IDM_VOLIMPORT 3291
#define IDM_DELETE2 3292
#define IDM_CLEAR1 3293
