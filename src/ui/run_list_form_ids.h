// Identifiers of the run-list pop-up's controls, shared by its code and the
// end-to-end tests.
#pragma once

// The slots Image1 to Image6: IDC_RUN_LIST_IMAGE1 + slot index, left to right.
#define IDC_RUN_LIST_IMAGE1 6001
// The name line under the slots.
#define IDC_APP_NAME_LAB 6010
