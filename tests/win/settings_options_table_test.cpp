// The settings dialog's table of simple options against the page templates
// of the resource script: each row's control is on a page, is a check box for
// a Boolean key and an edit for a text key, and each row is of one type.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <set>

#include "ui/settings/setting_form_ids.h"
#include "ui/settings/settings_options.h"

namespace wq::ui {
namespace {

INT_PTR CALLBACK NoDialogProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

TEST(SettingsOptionsTable, EachRowIsOneTypeAndNamesAControlOfThatKindOnAPage) {
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_HOTKEY_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    // Pages are child dialogs: they need a parent.
    HWND parent = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr,
                                  nullptr, nullptr);
    std::vector<HWND> pages;
    for (int page = 0; page < 5; ++page) {
        HWND created = CreateDialogParamW(GetModuleHandleW(nullptr),
                                          MAKEINTRESOURCEW(IDD_SETTINGS_PAGE_FIRST + page), parent,
                                          NoDialogProc, 0);
        ASSERT_NE(created, nullptr) << "page " << page;
        pages.push_back(created);
    }
    std::set<int> controls;
    for (const SettingsOption& row : SettingsOptions()) {
        SCOPED_TRACE(row.control);
        EXPECT_TRUE(IsWellFormed(row));
        EXPECT_TRUE(controls.insert(row.control).second) << "one row per control";
        EXPECT_EQ(FindSettingsOption(row.control), &row);
        HWND control = nullptr;
        for (HWND page : pages)
            if (HWND found = GetDlgItem(page, row.control)) control = found;
        ASSERT_NE(control, nullptr) << "on no page";
        wchar_t className[32] = {};
        GetClassNameW(control, className, 32);
        LONG_PTR type = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
        if (std::holds_alternative<BoolKey>(row.key)) {
            EXPECT_STREQ(className, L"Button");
            EXPECT_EQ(type, BS_AUTOCHECKBOX);
        } else {
            EXPECT_STREQ(className, L"Edit");
        }
    }
    EXPECT_EQ(FindSettingsOption(IDC_SETTINGS_PAGE_CONTROLS), nullptr);
    DestroyWindow(parent);
}

}  // namespace
}  // namespace wq::ui
