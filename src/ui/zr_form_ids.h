// Identifiers of the main window's menus, commands and controls, shared by
// the resource script, the code and the end-to-end tests.
#pragma once

// Menus in the resource script.
#define IDR_MAIN_MENU 100
#define IDR_TRAY_POP 101
#define IDR_CONL_POP 102
#define IDR_FILE_LIST_POP 103
#define IDR_BUTTON_BAR_POP 104
#define IDR_ADD_POPUP_MENU 105
// The main window's keys: Ctrl+F.
#define IDR_MAIN_ACCEL 106

// Tool bar pictures, drawn at build time: one strip of the ten pictures per
// size, and a greyed strip for disabled buttons (raw BGRA pixels).
#define IDR_TB_STRIP_16 120
#define IDR_TB_STRIP_20 121
#define IDR_TB_STRIP_24 122
#define IDR_TB_STRIP_32 123
#define IDR_TB_STRIP_16_OFF 124
#define IDR_TB_STRIP_20_OFF 125
#define IDR_TB_STRIP_24_OFF 126
#define IDR_TB_STRIP_32_OFF 127
// The menus' pictures, one strip of ten per size.
#define IDR_MENU_STRIP_16 128
#define IDR_MENU_STRIP_20 129
#define IDR_MENU_STRIP_24 130
#define IDR_MENU_STRIP_32 131

// Commands of the main menu, the tool bar and the pop-up menus.
#define IDM_NEW_LIST 1001
#define IDM_ADD_APP 1002
#define IDM_ADD_WEB 1003
#define IDM_ADD_DIR 1004
#define IDM_BATCH_FILE 1005
#define IDM_BATCH_WEB 1006
#define IDM_BATCH_DIR 1007
#define IDM_QUICK_ADD 1008
#define IDM_RUN_RECORD 1009
#define IDM_EDIT_BAR 1010
#define IDM_SHIFT_ALL 1011
#define IDM_RECYCLE_BIN 1012
#define IDM_ADD_LINKS 1013

#define IDM_MV_BAR 1020
#define IDM_MV_TOOLBAR 1021
#define IDM_MV_FASTBAR 1022
#define IDM_MV_SEARCHBAR 1023
#define IDM_MV_BUTTONTRAY 1024
#define IDM_MV_BUTTONROLLUP 1025
#define IDM_MV_INFOBAR 1026
#define IDM_MV_ICON 1027
#define IDM_MV_SMALLICON 1028
#define IDM_MV_REPORT 1029
#define IDM_MV_IATOP 1030
#define IDM_MV_IALEFT 1031

#define IDM_SETTINGS 1040
#define IDM_DEMO 1041
#define IDM_HELP_DOC 1042
#define IDM_CHECK_UPDATE 1043
#define IDM_GUESTBOOK 1044
#define IDM_ABOUT 1045
#define IDM_FIND 1046

#define IDM_HIDE_OR_SHOW 1050
#define IDM_EXIT 1051

#define IDM_BACKUP_INI 1060
#define IDM_LOAD_INI 1061

#define IDM_CLOSE_CURRENT 1070
#define IDM_CLOSE_ALL 1071

#define IDM_RUN_ITEM 1080
#define IDM_OPEN_LNK_DIR 1081
#define IDM_DELETE 1082
#define IDM_DELETE_ALL 1083
#define IDM_RENAME 1084
#define IDM_MOVE_LEFT 1085
#define IDM_MOVE_RIGHT 1086
#define IDM_ICON_REPLACE 1087
#define IDM_ICON_RESTORE 1088
#define IDM_WEB_BROWSER 1089
#define IDM_FILE_INFO 1090
#define IDM_TO_DESKTOP 1091
#define IDM_TO_SENDTO 1092
#define IDM_GET_ICONS 1093

// Controls of the main window.
#define IDC_MENU_BAR 200
#define IDC_TOOL_BAR 201
#define IDC_BUTTONS_BAR 202
#define IDC_SPLITTER 203
#define IDC_HEADER 204
#define IDC_FILE_LIST 205
#define IDC_SEARCH_PANEL 206
#define IDC_SEARCH_EDIT 207
#define IDC_SEARCH_BUTTON 208
#define IDC_INFO_BAR 209
#define IDC_NAME_LABEL 210
#define IDC_NAME_PANEL 211
#define IDC_PANEL2 212
#define IDC_PATH_EDIT 213
#define IDC_PATH_BUTTON 214
#define IDC_ARG_LABEL 215
#define IDC_ARG_PANEL 216
#define IDC_SEARCH_STOP 217
#define IDC_SEARCH_INFO 218
#define IDC_SEARCH_LABEL 219

// The tray icon's notifications reach the main window as this message
// (WM_APP + 1), with the mouse message in lParam.
#define WM_ZR_TRAY_ICON 0x8001
