// Controls of the settings page 浮标 (page 2).
#pragma once

#define IDC_EDIT_BUOY_DLL 5301
#define IDC_EDIT_BUOY_DLL_BROWSE 5302
#define IDC_EDIT_BUOY_IMG 5303
#define IDC_EDIT_BUOY_IMG_BROWSE 5304
#define IDC_SET_BUOY_ABV 5305
#define IDC_CHECK_BUOY_IM 5306
#define IDC_CHECK_BUOY_XY 5307
#define IDC_CHECK_BUOY_SHOW 5308
