// The item list view's menu: which of its thirteen entries are enabled in
// each situation, by the command table's rules, on the menu of the resource
// script.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "ui/main_commands.h"
#include "ui/zr_form_ids.h"

namespace wq::ui {
namespace {

std::vector<bool> EnabledEntries(HMENU menu) {
    std::vector<bool> enabled;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        enabled.push_back(!(GetMenuState(menu, i, MF_BYPOSITION) & MF_GRAYED));
    return enabled;
}

TEST(ItemMenu, EntriesFollowTheShownListAndTheSelection) {
    HMENU resource = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_FILE_LIST_POP));
    ASSERT_NE(resource, nullptr);
    HMENU menu = GetSubMenu(resource, 0);
    // "转移..." holds one entry per list once the lists are known.
    HMENU shift = GetSubMenu(menu, 5);
    while (GetMenuItemCount(shift) > 0) DeleteMenu(shift, 0, MF_BYPOSITION);
    AppendMenuW(shift, MF_STRING, kShiftMenuFirstId, L"工具");

    // 执行 打开所在目录 删除 删除所有 编辑... 转移... 批量转移 调整位置... 替换图标...
    // 替换执行浏览器 查看程序信息. 发送到... 获取图标...; the tools that write into
    // the shown list (the icons, the browser) need one.
    struct Case {
        const char* situation;
        CommandState state;
        std::vector<bool> enabled;
    } cases[] = {
        {"a list is shown and a row selected", {1, true}, std::vector<bool>(13, true)},
        {"a list is shown, no row selected",
         {0, true},
         {false, false, false, true, false, false, true, false, false, false, false, false, false}},
        {"search results, a row selected",
         {2, false},
         {true, true, false, false, false, false, false, false, false, false, true, true, true}},
        {"nothing shown", {0, false}, std::vector<bool>(13, false)},
    };
    for (const Case& c : cases) {
        EnableCommands(menu, c.state);
        EXPECT_EQ(EnabledEntries(menu), c.enabled) << c.situation;
    }
    // Without any list, "转移..." has nothing to offer.
    DeleteMenu(shift, 0, MF_BYPOSITION);
    EnableCommands(menu, {1, true});
    EXPECT_FALSE(EnabledEntries(menu)[5]);
    DestroyMenu(resource);
}

}  // namespace
}  // namespace wq::ui
