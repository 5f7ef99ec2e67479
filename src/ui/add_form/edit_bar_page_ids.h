// Controls and pop-up menu of the bar and list editing page (page 3).
#pragma once

#include "ui/add_form/add_form_ids.h"

#define IDC_SECTION_LIST_BOX (IDC_ADD_PAGE_CONTROLS + 300)
#define IDC_EDIT_BAR_ITEMS (IDC_ADD_PAGE_CONTROLS + 301)
#define IDC_EDIT_BAR_ITEMS_BUTTON (IDC_ADD_PAGE_CONTROLS + 302)
#define IDC_EDIT_ICON_IMG (IDC_ADD_PAGE_CONTROLS + 303)
#define IDC_EDIT_ICON_IMG_BUTTON (IDC_ADD_PAGE_CONTROLS + 304)
#define IDC_ICONIMG (IDC_ADD_PAGE_CONTROLS + 305)

// EditsPop, the tree's pop-up menu.
#define IDR_EDITS_POP (IDC_ADD_PAGE_CONTROLS + 350)
#define IDM_UP_MOVE1 (IDC_ADD_PAGE_CONTROLS + 351)
#define IDM_DOWM_MOVE1 (IDC_ADD_PAGE_CONTROLS + 352)
#define IDM_DELETE1 (IDC_ADD_PAGE_CONTROLS + 353)
