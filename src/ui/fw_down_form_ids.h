// Controls of the buoy download window, shared by its code and its tests.
#pragma once

#define IDC_LAB_SIZE 5101
#define IDC_LAB_DOWNSIZE 5102
#define IDC_DOWN_PROGRESS 5103
#define IDC_LAB_PERCENT 5104
