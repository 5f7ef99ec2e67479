// Identifiers of the add and edit dialog shared by its resource scripts, its
// code and the end-to-end tests. Each page's own controls are numbered in a
// range of its own, in its own ids header.
#pragma once

// The page templates, by page index (core/add_form/add_form_pages.h).
#define IDD_ADD_PAGE_FIRST 3000
#define IDD_NEW_LIST_TAB 3000
#define IDD_ADD_LINKS 3001
#define IDD_RUN_INFO_TAB 3002
#define IDD_EDIT_BAR_ITEM 3003
#define IDD_SELSHIFT 3004
#define IDD_EDIT_ITEM 3005
#define IDD_S_ADD_ITEM 3006
#define IDD_REP_ITEM 3007
#define IDD_Q_ADD_ITEM 3008
#define IDD_UPDATE_POST 3009

// The pages as child windows of the dialog: IDC_ADD_PAGE_FIRST + page index.
#define IDC_ADD_PAGE_FIRST 2900

// Page n numbers its controls from IDC_ADD_PAGE_CONTROLS + 100 * n.
#define IDC_ADD_PAGE_CONTROLS 3100

// Labels, which no code reaches.
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
