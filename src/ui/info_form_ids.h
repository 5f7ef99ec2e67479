// Control ids of the desktop-shortcut notification (TInfoForm).
#pragma once

#define IDC_ADDBTNB 101
#define IDC_DELADDBTNB 102
