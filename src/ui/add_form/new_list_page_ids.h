// Controls of the new-list page (page 0).
#pragma once

#include "ui/add_form/add_form_ids.h"

// Each control id is an offset from the shared page base, so the page's six controls take
// consecutive ids.
#define IDC_SEC_LIST (IDC_ADD_PAGE_CONTROLS + 0)
#define IDC_NEW_LIST_NAME (IDC_ADD_PAGE_CONTROLS + 1)
#define IDC_BARICOEDIT (IDC_ADD_PAGE_CONTROLS + 2)
#define IDC_BARICOEDIT_BUTTON (IDC_ADD_PAGE_CONTROLS + 3)
#define IDC_BARIMG (IDC_ADD_PAGE_CONTROLS + 4)
#define IDC_ADD_BTN (IDC_ADD_PAGE_CONTROLS + 5)
