// Resource and control ids of Help.exe.
#pragma once

#define IDI_HELP 1
#define IDR_HELP_GUIDE 100

#define IDC_HELP_TREE 1001
#define IDC_HELP_PANE 1002
